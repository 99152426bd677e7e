#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tallyhawk {

/// The one owner of a file descriptor. A negative number, as a failed call returns it, is "none".
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~Descriptor() { close(); }

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }
    void close();

private:
    int fd_;
};

/// Reads to the end of the input, or throws an IoError that calls the input `name`.
std::string readAll(int fd, const std::string& name, std::size_t expectedSize = 0);

/// Writes every byte, unbuffered. On failure returns false and leaves the reason in errno.
bool writeAll(int fd, std::string_view bytes);

} // namespace tallyhawk
