/*
 * Makes a TCP connection and moves bytes over it without blocking. The constructor resolves the
 * host and tries its addresses until one connects. Each read, write or connection attempt waits in
 * Deadline::await first, so the time limits hold throughout. A peer that has gone is an ordinary
 * result here, while other failures throw.
 */
#include "net/tcp_socket.hpp"

#include <array>
#include <cerrno>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace tallyhawk {
namespace {

constexpr int maxWriteRetries = 100;

using AddressList = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

// Even after poll has reported the socket ready, a call may be interrupted or find nothing to do.
bool shouldRetry(int errorNumber) {
    return errorNumber == EINTR || errorNumber == EAGAIN;
}

bool peerHasGone(int errorNumber) {
    return errorNumber == EPIPE || errorNumber == ECONNRESET;
}

AddressList resolve(const std::string& host, std::uint16_t port) {
    // The resolver would stop at the NUL, and so reach another host than the one named.
    if (host.find('\0') != std::string::npos) {
        throw ValueError("a host name must not contain a NUL: " + escapeControls(host));
    }
    addrinfo hints{};
    // Must match the AF_INET socket that connectTo opens.
    hints.ai_family = AF_INET;
    // Without a socket type, an address could be listed once for each type, and be tried as often.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const int error = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses);
    if (error != 0) {
        throw NetworkError("cannot resolve '" + host + "': " + ::gai_strerror(error));
    }
    return {addresses, ::freeaddrinfo};
}

Descriptor connectTo(const addrinfo& address, const std::string& peer,
                     std::chrono::milliseconds limit) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // A short write after a long one must not be held back until the peer's delayed
    // acknowledgement.
    const int on = 1;
    if (!socket || ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        throw OsError(errno);
    }

    int error = ::connect(socket.get(), address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
    // The usual case for a non-blocking socket: it becomes writable when the attempt ends, and
    // SO_ERROR then tells how, with 0 for success.
    if (error == EINPROGRESS) {
        // The limit starts anew for each address, so three silent ones at 30 s each take 90 s.
        Deadline(limit, "a connection to " + peer).await(socket.get(), POLLOUT);
        socklen_t size = sizeof error;
        ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size);
    }
    // A connection that was made and at once reset reads as closed, like one reset a moment later.
    if (error != 0 && !peerHasGone(error)) {
        throw NetworkError("cannot connect to " + peer + ": " + errorText(error));
    }
    return socket;
}

Descriptor connectToAny(const std::string& host, std::uint16_t port,
                        std::chrono::milliseconds limit) {
    const AddressList addresses = resolve(host, port);
    // Needs no end condition: a successful lookup yields at least one address, and the last one
    // either returns or rethrows. Only its error is reported.
    for (const addrinfo* address = addresses.get();; address = address->ai_next) {
        try {
            return connectTo(*address, host + ':' + std::to_string(port), limit);
        } catch (const Error&) {
            if (!address->ai_next) {
                throw;
            }
        }
    }
}

} // namespace

TcpSocket::TcpSocket(const std::string& host, std::uint16_t port,
                     std::chrono::milliseconds connectLimit)
    : socket_(connectToAny(host, port, connectLimit)) {}

std::string TcpSocket::read(const Deadline& deadline) {
    std::array<char, 16384> buffer{};
    while (true) {
        deadline.await(socket_.get(), POLLIN);
        const ssize_t count = ::recv(socket_.get(), buffer.data(), buffer.size(), 0);
        if (count >= 0) {
            // A count of 0 means that the peer has closed its side, and gives the same empty
            // string as a reset.
            return {buffer.data(), static_cast<std::size_t>(count)};
        }
        if (peerHasGone(errno)) {
            return {};
        }
        if (!shouldRetry(errno)) {
            throw OsError(errno);
        }
    }
}

// The deadline is a copy, so renewing it leaves the caller's own untouched. With no bytes to
// write, neither the socket nor the deadline is consulted.
bool TcpSocket::write(std::string_view bytes, Deadline deadline) {
    // Progress does not reset this, so the bound holds for the whole call.
    int retries = 0;
    while (!bytes.empty()) {
        deadline.await(socket_.get(), POLLOUT);
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by
        // default ends the process, instead of failing with EPIPE.
        const ssize_t count = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            deadline.renew();
        } else if (peerHasGone(errno)) {
            return false;
        } else if (!shouldRetry(errno)) {
            throw OsError(errno);
        } else if (++retries > maxWriteRetries) {
            throw NetworkError("Could not send all data.");
        }
    }
    return true;
}

} // namespace tallyhawk
