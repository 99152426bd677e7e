#pragma once

#include "net/deadline.hpp"
#include "os/descriptor.hpp"
#include "os/error.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallyhawk {

struct NetworkError : Error {
    explicit NetworkError(std::string_view message) : Error("network error", message) {}
};

/// A TCP connection over IPv4 on which nothing waits for ever. No child inherits it.
class TcpSocket {
public:
    /// Tries the host's addresses in turn, each for up to `connectLimit`.
    TcpSocket(const std::string& host, std::uint16_t port, std::chrono::milliseconds connectLimit);

    /// The next bytes to arrive; none once the peer has closed or reset the connection.
    std::string read(const Deadline& deadline);

    /// Writes every byte, renewing the deadline whenever some have gone out. Returns false if the
    /// peer has closed or reset the connection.
    bool write(std::string_view bytes, Deadline deadline);

    void close() { socket_.close(); }

private:
    Descriptor socket_;
};

} // namespace tallyhawk
