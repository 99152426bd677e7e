/*
 * Waits for a descriptor with poll until a fixed point in time, and names what was awaited when
 * that passes.
 */
#include "net/deadline.hpp"

#include <cerrno>
#include <poll.h>
#include <sstream>

namespace tallyhawk {

Deadline::Deadline(std::chrono::milliseconds limit, std::string awaited)
    : limit_(limit), awaited_(std::move(awaited)), end_(Clock::now() + limit) {}

void Deadline::await(int fd, short events) const {
    for (auto now = Clock::now(); now < end_; now = Clock::now()) {
        // Rounded up, since 0.4 ms cut to 0 would make poll return at once and the loop spin.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - now);
        pollfd request{.fd = fd, .events = events, .revents = 0};
        const int ready = ::poll(&request, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            return;
        }
        // After a signal, the loop goes on with only the time that is left.
        if (ready < 0 && errno != EINTR) {
            throw OsError(errno);
        }
    }
    std::ostringstream message;
    message << "timed out after " << std::chrono::duration<double>(limit_).count()
            << " s waiting for " << awaited_;
    throw TimeoutError(message.str());
}

} // namespace tallyhawk
