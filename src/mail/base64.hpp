#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyhawk {

/// The base64 of RFC 4648, padded, on one line.
std::string base64(std::string_view bytes);

/// Appends the same in lines of 76 characters (RFC 2045, 6.8), with CR LF between them.
void appendBase64Lines(std::string& text, std::string_view bytes);

/// Enough room for those lines.
std::size_t base64LinesCapacity(std::size_t byteCount);

} // namespace tallyhawk
