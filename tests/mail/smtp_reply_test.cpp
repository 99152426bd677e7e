/*
 * Feeds the reply reader from strings instead of a connection, in pieces of a chosen size. One
 * test follows how a stream is split into replies, the other which replies count as a yes to EHLO.
 */
#include "mail/smtp_reply.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

using Lines = std::vector<std::string>;

// The lambda keeps its own view and shortens it at each call. Once the bytes are used up it
// returns an empty string, which stands for the end of the input.
SmtpReplyReader::Source inPieces(std::string_view bytes, std::size_t pieceSize) {
    return [=]() mutable {
        const std::string_view piece = bytes.substr(0, pieceSize);
        bytes.remove_prefix(piece.size());
        return std::string(piece);
    };
}

// One reader serves the whole stream, since a piece may hold the start of the next reply. An empty
// first line ends the loop; a blank line from the server does not, as it is reported as "\r\n".
Lines firstLines(const SmtpReplyReader::Source& source) {
    SmtpReplyReader reader;
    Lines lines;
    for (auto reply = reader.read(source); !reply.firstLine.empty(); reply = reader.read(source)) {
        lines.push_back(reply.firstLine);
    }
    return lines;
}

TEST(SmtpReply, IsFoundHoweverTheBytesArrive) {
    // A line this long is handed over without its end, so the "\r\n" after it counts as a blank
    // line.
    const std::string longest(1'000'001, 'x');
    const std::vector<std::pair<std::string, Lines>> cases{
        {"220 a\r\n250 b\n251 c\r252\r", {"220 a", "250 b", "251 c", "252"}},
        {"220-a\r\n554-b\r\n220 c\r\n250 d\r\n", {"220-a", "250 d"}},
        {"\r\n\n250 a\r\r\n", {"\r\n", "\r\n", "250 a", "\r\n"}},
        {longest + "\r\n", {longest, "\r\n"}},
        {"250 cut off", {}},
        {"250-cut off\r\n", {}},
    };
    for (const auto& [bytes, expected] : cases) {
        // Single bytes part each "\r" from its "\n", which must still count as one line end.
        for (const std::size_t pieceSize : {1U, 4096U}) {
            // Compared with == so that a failure does not print a million characters.
            EXPECT_TRUE(firstLines(inPieces(bytes, pieceSize)) == expected) << bytes.substr(0, 40);
        }
    }
}

// The space after the code matters: "250 " is accepted and "250" is not. One refusing line spoils
// the reply, and so does a missing last line.
TEST(SmtpReply, AcceptsEhloOnlyIfEveryLineDoes) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"250 \r\n", true},          {"250-a\r\n250-b\r\n250 c\r\n", true},
        {"250\r\n", false},          {"250-a\r\n550-b\r\n250 c\r\n", false},
        {"250-a\r\n250\r\n", false}, {"250-a\r\n", false},
    };
    for (const auto& [bytes, accepted] : cases) {
        EXPECT_EQ(SmtpReplyReader().read(inPieces(bytes, 4096)).acceptsEhlo, accepted) << bytes;
    }
}

} // namespace
} // namespace tallyhawk
