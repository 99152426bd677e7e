/*
 * Checks how a path that starts with a tilde is joined to homes of many shapes.
 */
#include "os/paths.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

// An empty home counts as the root. A ".." with no directory before it stays, even in "/..", and a
// home of "~" is not expanded again.
TEST(Paths, TildeStandsForAnyHome) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/home/ann", "/home/ann/x"},
        {"/home/ann/", "/home/ann/x"},
        {"/home//ops/./y/..", "/home/ops/x"},
        {"", "/x"},
        {"//", "/x"},
        {"/..", "/../x"},
        {"rel", "rel/x"},
        {"~", "~/x"},
        {".", "./x"},
        {"a/..", "./x"},
        {"../a/../..", "../../x"},
    };
    for (const auto& [home, expected] : cases) {
        EXPECT_EQ(expandTilde("~/x", home), expected) << "HOME=" << home;
    }
}

} // namespace
} // namespace tallyhawk
