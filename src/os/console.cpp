/*
 * Hands the text and its newline to writeAll in one unbuffered call and drops the result.
 */
#include "os/console.hpp"

#include "os/descriptor.hpp"

#include <unistd.h>

namespace tallyhawk {

void printLine(const std::string& text) {
    writeAll(STDOUT_FILENO, text + '\n');
}

void printErrorLine(const std::string& text) {
    writeAll(STDERR_FILENO, text + '\n');
}

} // namespace tallyhawk
