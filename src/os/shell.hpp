#pragma once

#include <string>
#include <string_view>

namespace tallyhawk {

struct ProcessResult {
    /// Standard output and standard error as they were written, every line ended by one LF.
    std::string outputText;
    /// 128 plus the signal's number for a child that a signal ended.
    int exitStatus = 0;
};

/// Quotes a value so that the shell passes it on as one argument, unchanged.
std::string shellQuote(std::string_view value);

/// Runs the command line through /bin/sh with an empty input, and waits for as long as it takes.
ProcessResult runCommand(const std::string& commandLine);

} // namespace tallyhawk
