/*
 * Runs TLS over a TcpSocket without letting OpenSSL touch the socket. OpenSSL reads and writes two
 * memory buffers, and `complete` carries their contents to and from the network, so the socket's
 * deadlines cover the handshake and all later traffic. TlsContext holds the settings that streams
 * share; a TlsStream shakes hands in its constructor and can be read and written after that.
 */
#include "net/tls.hpp"

#include <algorithm>
#include <array>

namespace tallyhawk {
namespace {

// None of these exists before TLS 1.2, so older versions need no ban of their own.
constexpr const char* cipherList =
    "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256:"
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
    "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384";
// OpenSSL sets the suites of TLS 1.3 through a call of their own; the older cipher list does not
// govern them.
constexpr const char* tls13CipherSuites =
    "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";

constexpr std::size_t recordSize = 16384; // RFC 8446, 5.1

std::string queuedErrorText(const OpenSsl& openSsl) {
    // Takes the earliest error in the queue. The reason is null if the queue is empty or the code
    // has no text.
    const char* reason = openSsl.ERR_reason_error_string(openSsl.ERR_get_error());
    return reason ? reason : "OpenSSL gave no reason";
}

void check(const OpenSsl& openSsl, bool succeeded) {
    if (!succeeded) {
        throw TlsError(queuedErrorText(openSsl));
    }
}

} // namespace

TlsContext::TlsContext(const OpenSsl& openSsl)
    : openSsl_(openSsl), context_(nullptr, openSsl.SSL_CTX_free) {}

SSL_CTX* TlsContext::get() {
    // Created at the first call, which puts off loading the system's certificates until TLS is
    // needed.
    if (!context_) {
        context_.reset(openSsl_.SSL_CTX_new(openSsl_.TLS_client_method()));
        SSL_CTX* context = context_.get();
        check(openSsl_, context);
        // A client's default is to carry on despite a bad certificate; this makes the handshake
        // fail.
        openSsl_.SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
        // Lets SSL_read carry on past records that hold no data. SSL_CTX_set_mode is only a macro
        // for this call, so it could not be loaded by name.
        openSsl_.SSL_CTX_ctrl(context, SSL_CTRL_MODE, SSL_MODE_AUTO_RETRY, nullptr);
        check(openSsl_, openSsl_.SSL_CTX_set_default_verify_paths(context));
        check(openSsl_, openSsl_.SSL_CTX_set_cipher_list(context, cipherList));
        // Null if the library has no TLS 1.3, as this function is looked up with `find`.
        if (openSsl_.SSL_CTX_set_ciphersuites) {
            check(openSsl_, openSsl_.SSL_CTX_set_ciphersuites(context, tls13CipherSuites));
        }
    }
    return context_.get();
}

TlsStream::TlsStream(TlsContext& context, TcpSocket& socket, const std::string& host,
                     const Deadline& deadline)
    : openSsl_(context.openSsl()), socket_(socket),
      ssl_(openSsl_.SSL_new(context.get()), openSsl_.SSL_free) {
    check(openSsl_, ssl_ != nullptr);
    incoming_ = openSsl_.BIO_new(openSsl_.BIO_s_mem());
    outgoing_ = openSsl_.BIO_new(openSsl_.BIO_s_mem());
    // This hands both buffers to `ssl_`, which frees them. It comes before the check so that, if
    // only one could be made, that one is freed too.
    openSsl_.SSL_set_bio(ssl_.get(), incoming_, outgoing_);
    check(openSsl_, incoming_ && outgoing_);
    // Must precede the handshake, during which the certificate is matched.
    expectPeer(host);
    if (complete([&] { return openSsl_.SSL_connect(ssl_.get()); }, deadline) == 0) {
        throw TlsError("the server closed the connection during the handshake");
    }
}

std::string TlsStream::read(const Deadline& deadline) {
    std::array<char, recordSize> buffer{};
    const auto decrypt = [&] { return openSsl_.SSL_read(ssl_.get(), buffer.data(), recordSize); };
    // An empty string means the end, just as with TcpSocket::read, so callers can treat both
    // alike.
    return {buffer.data(), complete(decrypt, deadline)};
}

bool TlsStream::write(std::string_view bytes, Deadline deadline) {
    // A record at a time, or the outgoing buffer would grow into a copy of all the bytes.
    const auto encryptRecord = [&] {
        // 40000 bytes go out as 16384, 16384 and 7232. `bytes` moves on only after success,
        // because OpenSSL wants a repeated SSL_write to get the same arguments.
        const auto size = static_cast<int>(std::min(bytes.size(), recordSize));
        return openSsl_.SSL_write(ssl_.get(), bytes.data(), size);
    };
    while (!bytes.empty()) {
        const std::size_t written = complete(encryptRecord, deadline);
        if (written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
        deadline.renew();
    }
    return true;
}

void TlsStream::close(const Deadline& deadline) {
    // One call queues our close notification and does not wait for the peer's.
    openSsl_.SSL_shutdown(ssl_.get());
    sendOutgoing(deadline);
}

/// An address is matched against the certificate's addresses, anything else against its names.
void TlsStream::expectPeer(const std::string& host) {
    X509_VERIFY_PARAM* parameters = openSsl_.SSL_get0_param(ssl_.get());
    // Setting an address fails if the host is not one, and only then is it set as a name.
    check(openSsl_, openSsl_.X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str()) ||
                        openSsl_.X509_VERIFY_PARAM_set1_host(parameters, host.data(), host.size()));
}

/// Repeats an OpenSSL call, carrying its traffic to and from the socket, until it succeeds.
/// Returns the call's positive result, or 0 if the peer has gone.
std::size_t TlsStream::complete(const std::function<int()>& operation, const Deadline& deadline) {
    while (true) {
        // SSL_get_error also looks at the thread's error queue, where a leftover entry would pass
        // for a failure of this call.
        openSsl_.ERR_clear_error();
        const int result = operation();
        const int outcome = openSsl_.SSL_get_error(ssl_.get(), result);
        // Sent whatever the outcome: the peer answers a handshake message only once it has it, and
        // an alert should go out before the throw below. The outcome is read first, before other
        // OpenSSL calls can disturb the queue.
        const bool sent = sendOutgoing(deadline);
        switch (outcome) {
        case SSL_ERROR_NONE:
            return sent ? static_cast<std::size_t>(result) : 0;
        case SSL_ERROR_ZERO_RETURN:
            return 0;
        case SSL_ERROR_WANT_READ:
            if (!receiveIncoming(deadline)) {
                return 0;
            }
            break;
        default:
            throw TlsError(failureText());
        }
    }
}

bool TlsStream::sendOutgoing(const Deadline& deadline) {
    // Sized to all that is pending, so one read empties the buffer. If nothing is pending, the
    // socket's write returns true at once.
    std::string bytes(openSsl_.BIO_ctrl_pending(outgoing_), '\0');
    openSsl_.BIO_read(outgoing_, bytes.data(), static_cast<int>(bytes.size()));
    return socket_.write(bytes, deadline);
}

bool TlsStream::receiveIncoming(const Deadline& deadline) {
    const std::string bytes = socket_.read(deadline);
    // If the peer has gone, there are no bytes to write and the result is false.
    return openSsl_.BIO_write(incoming_, bytes.data(), static_cast<int>(bytes.size())) > 0;
}

std::string TlsStream::failureText() const {
    std::string text = queuedErrorText(openSsl_);
    // OpenSSL's own reason says only that verification failed; the verdict adds why, such as an
    // expired certificate.
    if (const long verdict = openSsl_.SSL_get_verify_result(ssl_.get()); verdict != X509_V_OK) {
        text.append(": ").append(openSsl_.X509_verify_cert_error_string(verdict));
    }
    return text;
}

} // namespace tallyhawk
