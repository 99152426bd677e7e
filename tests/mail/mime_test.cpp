/*
 * Checks the rendered text of address headers and of a whole multipart message, byte for byte.
 */
#include "mail/mime.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

TEST(Mime, FoldsAddressesOnlyBeyond998Bytes) {
    // The name, "a" and "b" with their separators take 11 bytes, so this address has 987 and the
    // header line comes to exactly 998.
    const std::string longest(998 - std::string("bcc: a, b, ").size(), 'c');
    EXPECT_EQ(addressHeader("bcc", {}).value, "");
    EXPECT_EQ(addressHeader("bcc", {"a", "b", longest}).value, "a, b, " + longest);
    // One byte more makes 999, and now the header is folded after every comma, not just where the
    // limit is passed.
    EXPECT_EQ(addressHeader("bcc", {"aa", "b", longest}).value, "aa,\r\n b,\r\n " + longest);
}

TEST(Mime, RedrawsABoundaryThatAPartHoldsAndQuotesTheFileName) {
    const Multipart message{
        .headers = {{"subject", "s"}},
        .preamble = "preamble",
        .parts = {{.headers = {}, .body = "x1001x"}, makeAttachment("", R"(1002"\)", "a/b")}};
    // The draws are 1001, which the first body holds, 1002, which the attachment's file name
    // holds, and 1003, which occurs nowhere and is taken.
    int number = 1000;
    EXPECT_EQ(render(message, [&] { return std::to_string(++number); }),
              "subject: s\r\n"
              "content-type: multipart/mixed; boundary=\"1003\"; charset=UTF-8\r\n"
              "\r\n"
              "preamble\r\n"
              "--1003\r\n"
              "\r\n"
              "x1001x\r\n"
              "--1003\r\n"
              "content-disposition: attachment; filename=\"1002\\\"\\\\\"\r\n"
              "content-type: a/b; name=\"1002\\\"\\\\\"\r\n"
              "content-transfer-encoding: BASE64\r\n"
              "\r\n"
              "\r\n"
              "--1003--\r\n");
}

} // namespace
} // namespace tallyhawk
