#pragma once

#include <string>

namespace tallyhawk {

/// Writes the text and a newline to standard output at once. A failure to write is ignored.
void printLine(const std::string& text);

/// The same for standard error.
void printErrorLine(const std::string& text);

} // namespace tallyhawk
