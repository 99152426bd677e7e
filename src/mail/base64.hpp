#pragma once

#include <string>
#include <string_view>

namespace tallyhawk {

/// The base64 of RFC 4648, padded, on one line.
std::string base64(std::string_view bytes);

/// The same in lines of 76 characters (RFC 2045, 6.8) joined by CR LF; the last has no line end.
std::string base64Lines(std::string_view bytes);

} // namespace tallyhawk
