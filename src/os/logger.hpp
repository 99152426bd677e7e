#pragma once

#include "os/descriptor.hpp"

#include <string>

namespace tallyhawk {

/// A log file that is created if missing and only ever appended to.
class Logger {
public:
    explicit Logger(std::string path);

    /// Adds "ERROR ", the message as it is and a newline. They are in the file on return.
    void error(const std::string& logMsg) const;

private:
    std::string path_;
    Descriptor file_;
};

} // namespace tallyhawk
