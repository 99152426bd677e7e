/*
 * Checks both spellings of the stamp at the hours where a twelve-hour clock is easily got wrong.
 */
#include "runner/stamps.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

// Midnight and noon both show as 12, so only AM and PM tell them apart.
TEST(Stamps, UseTheTwelveHourClockAndPadOnlyMinutesAndSeconds) {
    const std::vector<std::pair<const char*, Stamps>> cases{
        {"2024-03-07 14:05:09", {"3-7-2024 2:05:09 PM", "3-7-2024-2-05-09-PM"}},
        {"2025-01-01 00:00:00", {"1-1-2025 12:00:00 AM", "1-1-2025-12-00-00-AM"}},
        {"2024-06-05 12:30:00", {"6-5-2024 12:30:00 PM", "6-5-2024-12-30-00-PM"}},
        {"2024-12-31 11:59:59", {"12-31-2024 11:59:59 AM", "12-31-2024-11-59-59-AM"}},
    };
    for (const auto& [moment, expected] : cases) {
        std::tm dt{};
        // Stops the test here, as a failed parse would leave the time only partly filled in.
        ASSERT_TRUE(::strptime(moment, "%F %T", &dt));
        EXPECT_EQ(makeStamps(dt).nowDT, expected.nowDT);
        EXPECT_EQ(makeStamps(dt).nowDTNoSpaces, expected.nowDTNoSpaces);
    }
}

} // namespace
} // namespace tallyhawk
