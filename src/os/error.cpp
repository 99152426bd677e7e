/*
 * Builds the text that a failure is reported with. The constructors compose it once, and describe
 * later picks it out of whatever exception was caught.
 */
#include "os/error.hpp"

#include <cctype>
#include <system_error>

namespace tallyhawk {

Error::Error(std::string_view heading, std::string_view message)
    : text_(std::string(heading).append(": ").append(message)) {}

// Number 2 with the info "/x" gives "No such file or directory", then "Additional info: /x" on the
// next line.
OsError::OsError(int errorNumber, std::string_view info)
    : Error("operating-system error",
            errorText(errorNumber).append(info.empty() ? "" : "\nAdditional info: ").append(info)) {
}

std::string errorText(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

std::string describe(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const Error*>(&failure)) {
        return error->text();
    }
    return std::string("internal error: ") + failure.what();
}

std::string escapeControls(std::string_view text) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    std::string escaped;
    for (const char character : text) {
        // std::iscntrl is undefined for negative values, which a plain char above 127 may have.
        const auto byte = static_cast<unsigned char>(character);
        if (std::iscntrl(byte)) {
            // A line feed is byte 10: 10 / 16 is 0 and 10 % 16 is 10, which gives \x0a.
            escaped += {'\\', 'x', hexDigits[byte / 16], hexDigits[byte % 16]};
        } else {
            escaped += character;
        }
    }
    return escaped;
}

} // namespace tallyhawk
