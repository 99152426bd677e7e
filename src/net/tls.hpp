#pragma once

#include "net/deadline.hpp"
#include "net/openssl.hpp"
#include "net/tcp_socket.hpp"
#include "os/error.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tallyhawk {

struct TlsError : Error {
    explicit TlsError(std::string_view message) : Error("TLS error", message) {}
};

/// The client settings and the trusted authorities that all connections share.
class TlsContext {
public:
    explicit TlsContext(const OpenSsl& openSsl);

    const OpenSsl& openSsl() const { return openSsl_; }

    /// Made at the first call, because reading the authorities is slow.
    SSL_CTX* get();

private:
    const OpenSsl& openSsl_;
    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context_;
};

/// TLS over a connected socket. OpenSSL works on buffers in memory and the socket moves the bytes,
/// so time limits and lost connections behave the same with and without encryption.
class TlsStream {
public:
    /// Shakes hands, and throws unless the peer proves to be `host`.
    TlsStream(TlsContext& context, TcpSocket& socket, const std::string& host,
              const Deadline& deadline);

    /// These two promise what TcpSocket's do.
    std::string read(const Deadline& deadline);
    bool write(std::string_view bytes, Deadline deadline);

    /// Sends the close notification, and does not wait for the peer's.
    void close(const Deadline& deadline);

private:
    void expectPeer(const std::string& host);
    std::size_t complete(const std::function<int()>& operation, const Deadline& deadline);
    bool sendOutgoing(const Deadline& deadline);
    bool receiveIncoming(const Deadline& deadline);
    std::string failureText() const;

    const OpenSsl& openSsl_;
    TcpSocket& socket_;
    std::unique_ptr<SSL, void (*)(SSL*)> ssl_;
    BIO* incoming_ = nullptr; // both belong to ssl_
    BIO* outgoing_ = nullptr;
};

} // namespace tallyhawk
