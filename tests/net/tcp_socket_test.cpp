/*
 * Tests the socket over a real loopback connection, with send() replaced by a version that fails
 * on demand and otherwise takes a single byte. The two globals join the test to that replacement:
 * one says how many calls are still to fail, the other records the descriptor last used.
 */
#include "net/tcp_socket.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {
int interruptionsLeft = 0; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
int lastSender = -1;       // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
} // namespace

// The linker routes send() here, where it can be interrupted at will and takes a byte at a time.
// NOLINTNEXTLINE(*-reserved-identifier,cert-dcl*,readability-identifier-naming)
extern "C" ssize_t __wrap_send(int fd, const void* bytes, std::size_t /*size*/, int flags) {
    lastSender = fd;
    if (interruptionsLeft > 0) {
        // The count drops first, so from 100 the errors start with EINTR at 99, then EAGAIN at 98,
        // and go on in turn.
        errno = --interruptionsLeft % 2 ? EINTR : EAGAIN;
        return -1;
    }
    // sendto() without an address does what send() does, and does not lead back into this
    // function.
    return ::sendto(fd, bytes, 1, flags, nullptr, 0);
}

namespace tallyhawk {
namespace {

// The port is left at 0, so the system picks a free one, and getsockname() tells which.
std::uint16_t listenOnLoopback(const Descriptor& listener) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (::bind(listener.get(), generic, size) != 0 || ::listen(listener.get(), 1) != 0 ||
        ::getsockname(listener.get(), generic, &size) != 0) {
        throw OsError(errno);
    }
    return ntohs(address.sin_port);
}

bool sendsWithoutDelay(int fd) {
    int on = 0;
    socklen_t size = sizeof on;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &size) == 0 && on != 0;
}

TEST(TcpSocket, WritesWithoutDelayThroughShortWritesAndAHundredInterruptions) {
    const std::chrono::seconds limit(10);
    const Descriptor listener(::socket(AF_INET, SOCK_STREAM, 0));
    // The listener's queue completes the connection, so a single thread can connect first and
    // accept afterwards.
    TcpSocket socket("127.0.0.1", listenOnLoopback(listener), limit);
    const Descriptor peer(::accept(listener.get(), nullptr, nullptr));

    // All 100 failures come before the first byte; the five bytes then go out one at a time.
    interruptionsLeft = 100;
    EXPECT_TRUE(socket.write("whole", {limit, "the peer"}));
    EXPECT_TRUE(sendsWithoutDelay(lastSender));
    // One failure more than a write puts up with, so nothing of "never" reaches the peer.
    interruptionsLeft = 101;
    try {
        socket.write("never", {limit, "the peer"});
        ADD_FAILURE() << "the write went through";
    } catch (const NetworkError& failure) {
        EXPECT_EQ(failure.text(), "network error: Could not send all data.");
    }
    // Closing gives the peer the end of the stream, without which readAll() would keep waiting.
    socket.close();
    EXPECT_EQ(readAll(peer.get(), "the socket"), "whole");
}

} // namespace
} // namespace tallyhawk
