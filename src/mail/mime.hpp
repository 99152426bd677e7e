#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

/// Written as it stands: nothing is encoded or folded on the way out.
struct Header {
    std::string name;
    std::string value;
};

struct MimePart {
    std::vector<Header> headers;
    std::string body;
    /// The body is encoded as it is rendered, which spares a copy of a large one.
    bool sendAsBase64 = false;
};

/// A multipart/mixed message. Its content type is added when it is rendered.
struct Multipart {
    std::vector<Header> headers;
    std::string preamble;
    std::vector<MimePart> parts;
};

/// The addresses separated by commas: on one line where that is allowed, else on a line each.
Header addressHeader(const std::string& name, const std::vector<std::string>& addresses);

/// A part that carries the bytes in base64, to be saved under `fileName`.
MimePart makeAttachment(std::string bytes, std::string_view fileName, const std::string& mediaType);

/// A decimal number from 1000 to 2^63 - 1.
std::string randomBoundary();

/// The message text, its lines ended by CR LF, with the first boundary drawn that no part holds.
std::string render(const Multipart& message,
                   const std::function<std::string()>& drawBoundary = randomBoundary);

} // namespace tallyhawk
