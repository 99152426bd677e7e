/*
 * Checks the paths and file names derived from a site's name, and which names are refused. Both
 * tests go through one helper that fixes the home directory and the stamp, so that results depend
 * only on the name and the date setting.
 */
#include "runner/report_files.hpp"

#include "os/error.hpp"

#include <gtest/gtest.h>

namespace tallyhawk {
namespace {

// The home ends in a slash on purpose: the expected paths have just one there.
ReportFiles filesOf(const std::string& name, bool appendDate = false) {
    Site site;
    site.name = name;
    site.appendDate = appendDate;
    return nameReportFiles(site, "/home/ops/", "STAMP");
}

// "a//./b c" becomes "a/b c" in the paths but stays as written in the file names. The name ".." is
// allowed, as the suffix turns it into the ordinary name "..-report".
TEST(ReportFiles, PathsAreNormalisedAndFileNamesAreNot) {
    struct Case {
        std::string name;
        bool appendDate;
        std::string inPath;
        std::string inFileName;
    };
    const std::vector<Case> cases{
        {"shop.example", true, "shop.example-report-STAMP", "shop.example-report-STAMP"},
        {"", false, "-report", "-report"},
        {"..", false, "..-report", "..-report"},
        {"a../..", false, "a../..-report", "a../..-report"},
        {"a//./b c", false, "a/b c-report", "a//./b c-report"},
    };
    for (const auto& [name, appendDate, inPath, inFileName] : cases) {
        const ReportFiles files = filesOf(name, appendDate);
        EXPECT_EQ(files.outputPath, "/home/ops/.tallyhawk/reports");
        EXPECT_EQ(files.origOutputLocation, "/home/ops/.tallyhawk/reports/" + inPath + ".html");
        EXPECT_EQ(files.outputLocation, "/home/ops/.tallyhawk/reports/" + inPath + ".tar.gz");
        EXPECT_EQ(files.outputFilename, inFileName + ".html");
        EXPECT_EQ(files.archiveFilename, inFileName + ".tar.gz");
    }
}

// "a/../b" is refused too, although it would not leave the reports directory. The last name is
// given with its length, or it would end at its zero byte.
TEST(ReportFiles, UnsafeNamesAreRefused) {
    const std::vector<std::string> names{"/a", "../a", "../", "a/../b", "a\r", "a\n", {"a\0b", 3}};
    for (const std::string& name : names) {
        EXPECT_THROW(filesOf(name), ValueError) << name;
    }
}

} // namespace
} // namespace tallyhawk
