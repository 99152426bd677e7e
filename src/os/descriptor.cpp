/*
 * Wraps the raw close, read and write calls. Both loops carry on after a short transfer or an
 * interrupted call; on other failures reading throws, while writing returns false.
 */
#include "os/descriptor.hpp"

#include "os/error.hpp"

#include <array>
#include <cerrno>
#include <unistd.h>

namespace tallyhawk {

void Descriptor::close() {
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
}

std::string readAll(int fd, const std::string& name, std::size_t expectedSize) {
    std::string content;
    content.reserve(expectedSize);
    std::array<char, 65536> buffer{};
    // Zero is the end of the input and stops the loop; -1 is not zero, so failures are handled
    // inside.
    while (const ssize_t count = ::read(fd, buffer.data(), buffer.size())) {
        if (count > 0) {
            content.append(buffer.data(), static_cast<std::size_t>(count));
        } else if (const int reason = errno; reason != EINTR) {
            throw IoError("cannot read " + name + ": " + errorText(reason));
        }
    }
    return content;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count >= 0) {
            // A short write is normal on a pipe, so the next round sends what is left.
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace tallyhawk
