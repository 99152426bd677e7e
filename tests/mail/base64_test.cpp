/*
 * Compares the base64 encoder, with and without line breaks, to known results.
 */
#include "mail/base64.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

// Checks on the way that the capacity foretold for the input's size is enough.
std::string base64Lines(const std::string& bytes) {
    std::string text;
    appendBase64Lines(text, bytes);
    EXPECT_LE(text.size(), base64LinesCapacity(bytes.size()));
    return text;
}

TEST(Base64, PadsAndKeepsEveryBit) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foobar"), "Zm9vYmFy");
    // The length is given because the text starts with a zero byte, which would otherwise end it.
    EXPECT_EQ(base64(std::string("\0\xfb\xff\xfb\xef\xbe", 6)), "APv/++++");
}

TEST(Base64, BreaksLinesOnlyBetween76Characters) {
    const std::string fullLine(76, 'A');
    EXPECT_EQ(base64Lines(""), "");
    EXPECT_EQ(base64Lines(std::string(57, '\0')), fullLine);
    // 57 bytes fill a line of 76 characters, so 115 make two full lines and one padded byte, with
    // no line break at the end.
    EXPECT_EQ(base64Lines(std::string(115, '\0')), fullLine + "\r\n" + fullLine + "\r\nAA==");
}

} // namespace
} // namespace tallyhawk
