#include "os/shell.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

TEST(Shell, CollectsLinesAndTheStatus) {
    const std::vector<std::pair<std::string, ProcessResult>> cases{
        {"cat", {"", 0}},
        {"echo a; echo b >&2; printf c; exit 255", {"a\nb\nc\n", 255}},
        {R"(printf 'a\r\nx\ry\r\r\n\nz\r')", {"a\nx\ry\r\n\nz\r\n", 0}},
        {R"(printf 'a\0b')", {std::string("a\0b\n", 4), 0}},
        {"(sleep 0.1; echo late) & kill -KILL $$", {"late\n", 137}},
    };
    for (const auto& [commandLine, expected] : cases) {
        const ProcessResult result = runCommand(commandLine);
        EXPECT_EQ(result.outputText, expected.outputText) << commandLine;
        EXPECT_EQ(result.exitStatus, expected.exitStatus) << commandLine;
    }
}

// A stalled child, or quadratic work on the line ends, would run into the test's time limit.
TEST(Shell, CollectsManyMegabytes) {
    const ProcessResult result = runCommand("yes 'x\r' 2>&- | head -n 5000000");
    EXPECT_EQ(result.outputText.size(), 10'000'000U);
}

} // namespace
} // namespace tallyhawk
