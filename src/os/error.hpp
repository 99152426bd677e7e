#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tallyhawk {

/// A failure that ends the run: thrown where it is found, and reported once, by main.
class Error : public std::exception {
public:
    Error(std::string_view heading, std::string_view message);

    /// "heading: message", whole even where the message holds a NUL.
    const std::string& text() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

struct IoError : Error {
    explicit IoError(std::string_view message) : Error("input/output error", message) {}
};

/// A configured value that cannot be used safely.
struct ValueError : Error {
    explicit ValueError(std::string_view message) : Error("invalid value", message) {}
};

/// A system call that failed. `info`, usually a path, follows on a line of its own.
struct OsError : Error {
    explicit OsError(int errorNumber, std::string_view info = {});
};

/// The system's description of an errno value.
std::string errorText(int errorNumber);

/// The kind and the message of any exception, ours or the standard library's.
std::string describe(const std::exception& failure);

/// Writes control characters as \xNN, so that a name cannot break the line that it is shown in.
std::string escapeControls(std::string_view text);

} // namespace tallyhawk
