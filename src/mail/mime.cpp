#include "mail/mime.hpp"

#include "mail/base64.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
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
    return block + "\r\n";
}

bool occursIn(const std::vector<MimePart>& parts, const std::string& boundary) {
    return std::ranges::any_of(parts, [&](const MimePart& part) {
        return headerBlock(part.headers).find(boundary) != std::string::npos ||
               part.body.find(boundary) != std::string::npos;
    });
}

} // namespace

Header addressHeader(const std::string& name, const std::vector<std::string>& addresses) {
    const std::string oneLine = join(addresses, ", ");
    const bool fits = (name + ": " + oneLine).size() <= maxLineLength;
    return {name, fits ? oneLine : join(addresses, ",\r\n ")};
}

MimePart makeAttachment(std::string_view bytes, std::string_view fileName,
                        const std::string& mediaType) {
    const std::string quotedName = quotedString(fileName);
    return {.headers = {{"content-disposition", "attachment; filename=" + quotedName},
                        {"content-type", mediaType + "; name=" + quotedName},
                        {"content-transfer-encoding", "BASE64"}},
            .body = base64Lines(bytes)};
}

std::string randomBoundary() {
    std::random_device source;
    std::uniform_int_distribution<std::int64_t> range(1000,
                                                      std::numeric_limits<std::int64_t>::max());
    return std::to_string(range(source));
}

std::string render(const Multipart& message, const std::function<std::string()>& drawBoundary) {
    std::string boundary = drawBoundary();
    while (occursIn(message.parts, boundary)) {
        boundary = drawBoundary();
    }
    const std::string delimiter = "\r\n--" + boundary;
    const std::string closing = delimiter + "--\r\n";

    std::vector<Header> headers = message.headers;
    headers.push_back({"content-type",
                       "multipart/mixed; boundary=" + quotedString(boundary) + "; charset=UTF-8"});
    std::string text = headerBlock(headers) + message.preamble;
    for (const MimePart& part : message.parts) {
        text += delimiter + "\r\n" + headerBlock(part.headers);
        // Room for the closing line too: growing again would copy a large body once more.
        text.reserve(text.size() + part.body.size() + closing.size());
        text += part.body;
    }
    text += closing;
    return text;
}

} // namespace tallyhawk
