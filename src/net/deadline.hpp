#pragma once

#include "os/error.hpp"

#include <chrono>
#include <string>

namespace tallyhawk {

struct TimeoutError : Error {
    explicit TimeoutError(std::string_view message) : Error("timeout", message) {}
};

/// A time limit that runs from its construction and knows what is being waited for.
class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, std::string awaited);

    /// Starts the limit afresh.
    void renew() { end_ = Clock::now() + limit_; }

    /// Returns once `fd` is ready for the poll(2) `events` or has failed. Throws a TimeoutError
    /// when the time is up, even if it is ready, so that a flood cannot outlast the limit either.
    void await(int fd, short events) const;

private:
    using Clock = std::chrono::steady_clock;

    std::chrono::milliseconds limit_;
    std::string awaited_;
    Clock::time_point end_;
};

} // namespace tallyhawk
