#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tallyhawk {

/// All that the client needs to know of a reply, however many lines it has.
struct SmtpReply {
    /// Empty if the connection ended before the reply did; CR LF if the line itself was empty.
    std::string firstLine;
    /// Its last line begins with "250 ", and any before it with "250-".
    bool acceptsEhlo = false;
};

/// Cuts the bytes from a server into replies (RFC 5321, 4.2), in bounded memory. A line ends at
/// CR LF, at a lone LF or CR, or when it has grown absurdly long.
class SmtpReplyReader {
public:
    /// Yields the next bytes to arrive, and none once the connection has ended.
    using Source = std::function<std::string()>;

    SmtpReply read(const Source& source);

    /// The last byte received was a CR, so the LF that belongs to it may still be on its way.
    bool awaitsLineFeed() const { return afterCr_ && position_ == buffer_.size(); }

private:
    std::optional<std::string> readLine(const Source& source);

    std::string buffer_;
    std::size_t position_ = 0;
    bool afterCr_ = false;
};

} // namespace tallyhawk
