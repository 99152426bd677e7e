/*
 * Turns bytes into base64 text, on one line or broken into lines. Both forms share one encoder
 * that appends to the caller's string, so text already there is kept.
 */
#include "mail/base64.hpp"

#include <cstdint>

namespace tallyhawk {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t charactersPerLine = 76;
// Four characters carry three bytes, so 76 make 57. As a multiple of three, it leaves padding to
// the last line alone.
constexpr std::size_t bytesPerLine = charactersPerLine / 4 * 3;

void appendBase64(std::string& text, std::string_view bytes) {
    // Zero past the end fills up a short last group; the cast keeps bytes above 127 from being
    // sign-extended.
    const auto byteAt = [&](std::size_t index) -> std::uint32_t {
        return index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0U;
    };
    const std::size_t start = text.size();
    text.resize(start + (bytes.size() + 2) / 3 * 4);
    char* out = &text[start];
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        *out++ = alphabet[group >> 18];
        *out++ = alphabet[group >> 12 & 63];
        *out++ = i + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
        *out++ = i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
}

} // namespace

std::string base64(std::string_view bytes) {
    std::string text;
    appendBase64(text, bytes);
    return text;
}

void appendBase64Lines(std::string& text, std::string_view bytes) {
    for (std::size_t start = 0; start < bytes.size(); start += bytesPerLine) {
        if (start > 0) {
            text += "\r\n";
        }
        appendBase64(text, bytes.substr(start, bytesPerLine));
    }
}

std::size_t base64LinesCapacity(std::size_t byteCount) {
    // 57 bytes give (1 + 1) * 78 = 156, though 76 are written.
    return (byteCount / bytesPerLine + 1) * (charactersPerLine + 2);
}

} // namespace tallyhawk
