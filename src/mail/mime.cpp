/*
 * Builds the text of a mail with its parts. The caller gathers headers and parts into a Multipart,
 * with addressHeader and makeAttachment to help. Then render draws a boundary and has renderWith
 * write everything, starting over with another boundary if a part turns out to hold this one.
 */
#include "mail/mime.hpp"

#include "mail/base64.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace tallyhawk {
namespace {

constexpr std::size_t maxLineLength = 998; // RFC 5322, 2.1.1

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        joined.append(i == 0 ? "" : separator).append(texts[i]);
    }
    return joined;
}

/// RFC 5322, 3.2.4.
std::string quotedString(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + '"';
}

std::string headerBlock(const std::vector<Header>& headers) {
    std::string block;
    for (const Header& header : headers) {
        block += header.name + ": " + header.value + "\r\n";
    }
    // The empty line ends the block, and is needed even when there are no headers.
    return block + "\r\n";
}

/// Nothing if a part holds the boundary.
std::optional<std::string> renderWith(const Multipart& message, const std::string& boundary) {
    // The leading CR LF belongs to the delimiter, not to the part before it, so a body need not
    // end its own last line.
    const std::string delimiter = "\r\n--" + boundary;
    const std::string closing = delimiter + "--\r\n";
    // A copy, because the message must stay as it was for another attempt.
    std::vector<Header> headers = message.headers;
    headers.push_back({"content-type",
                       "multipart/mixed; boundary=" + quotedString(boundary) + "; charset=UTF-8"});

    std::string text = headerBlock(headers) + message.preamble;
    for (const MimePart& part : message.parts) {
        text += delimiter + "\r\n";
        // Taken after the delimiter, which holds the boundary itself and would otherwise be found
        // each time.
        const std::size_t partStart = text.size();
        text += headerBlock(part.headers);
        if (part.sendAsBase64) {
            // With room for the closing line too, a large text never has to be copied to grow.
            text.reserve(text.size() + base64LinesCapacity(part.body.size()) + closing.size());
            appendBase64Lines(text, part.body);
        } else {
            text += part.body;
        }
        // Searches the part as written, headers and encoded body included. The bare boundary
        // counts even without a line break and dashes before it, which is stricter than a
        // delimiter would need.
        if (text.find(boundary, partStart) != std::string::npos) {
            return std::nullopt;
        }
    }
    text += closing;
    return text;
}

} // namespace

Header addressHeader(const std::string& name, const std::vector<std::string>& addresses) {
    const std::string oneLine = join(addresses, ", ");
    // The name and the colon count too: with the name "To", addresses of 994 characters make 998
    // and fit, while 995 do not.
    const bool fits = (name + ": " + oneLine).size() <= maxLineLength;
    // The space after the line break marks the next line as a continuation of this header.
    return {name, fits ? oneLine : join(addresses, ",\r\n ")};
}

// The bytes are taken by value and moved on, so a caller that moves them in spares a copy.
MimePart makeAttachment(std::string bytes, std::string_view fileName,
                        const std::string& mediaType) {
    const std::string quotedName = quotedString(fileName);
    return {.headers = {{"content-disposition", "attachment; filename=" + quotedName},
                        {"content-type", mediaType + "; name=" + quotedName},
                        {"content-transfer-encoding", "BASE64"}},
            .body = std::move(bytes),
            .sendAsBase64 = true};
}

std::string randomBoundary() {
    std::random_device source;
    std::uniform_int_distribution<std::int64_t> range(1000,
                                                      std::numeric_limits<std::int64_t>::max());
    return std::to_string(range(source));
}

// Ends only when a drawn boundary is absent from the parts, so `drawBoundary` must not keep giving
// the same answer.
std::string render(const Multipart& message, const std::function<std::string()>& drawBoundary) {
    while (true) {
        if (std::optional<std::string> text = renderWith(message, drawBoundary())) {
            return std::move(*text);
        }
    }
}

} // namespace tallyhawk
