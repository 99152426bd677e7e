/*
 * Assembles replies from chunks that may end anywhere, even inside a line. What follows a reply in
 * its chunk stays in the buffer for the next call.
 */
#include "mail/smtp_reply.hpp"

#include <utility>

namespace tallyhawk {
namespace {

constexpr std::size_t maxLineLength = 1'000'001;

} // namespace

SmtpReply SmtpReplyReader::read(const Source& source) {
    SmtpReply reply{.firstLine = {}, .acceptsEhlo = true};
    while (const std::optional<std::string> line = readLine(source)) {
        const bool continues = line->size() > 3 && (*line)[3] == '-';
        if (reply.firstLine.empty()) {
            reply.firstLine = *line;
        }
        if (!line->starts_with(continues ? "250-" : "250 ")) {
            reply.acceptsEhlo = false;
        }
        if (!continues) {
            return reply;
        }
    }
    // A reply cut short is dropped whole, even if some of its lines had arrived.
    return {};
}

std::optional<std::string> SmtpReplyReader::readLine(const Source& source) {
    std::string line;
    while (line.size() < maxLineLength) {
        if (position_ == buffer_.size()) {
            buffer_ = source();
            position_ = 0;
            if (buffer_.empty()) {
                return std::nullopt;
            }
        }
        const char byte = buffer_[position_++];
        // A CR ends its line at once, since nothing need follow it; its LF is skipped later.
        if (std::exchange(afterCr_, byte == '\r') && byte == '\n') {
            // The flag outlives the call, so the LF is skipped even if it comes in a later chunk.
            continue;
        }
        if (byte == '\r' || byte == '\n') {
            break;
        }
        line += byte;
    }
    return line.empty() ? "\r\n" : line;
}

} // namespace tallyhawk
