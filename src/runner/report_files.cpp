/*
 * Derives the names and paths of a site's report and archive from one stem, so that they cannot
 * drift apart. The name is checked before it becomes part of a path.
 */
#include "runner/report_files.hpp"

#include "os/error.hpp"
#include "os/paths.hpp"

namespace tallyhawk {
namespace {

// The "/" put before the name lets one search find "../x" as well as "a/../x", while "a..b/c"
// passes.
void checkSiteName(const std::string& name) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL in the set; a plain C string would end before it.
    if (name.find_first_of("\r\n\0"sv) != std::string::npos) {
        throw ValueError("a site's name must not contain a line break or a NUL");
    }
    // A ".." at the very end is harmless, because "-report" is appended to it.
    if (name.starts_with('/') || ('/' + name).find("/../") != std::string::npos) {
        throw ValueError("a site's name must not lead out of the reports directory");
    }
}

} // namespace

ReportFiles nameReportFiles(const Site& site, const std::string& home,
                            const std::string& nowDTNoSpaces) {
    checkSiteName(site.name);
    // The name "blog" gives "blog-report", the same on every run, or "blog-report-" and the stamp
    // if the date is wanted.
    const std::string stem = site.name + "-report" + (site.appendDate ? '-' + nowDTNoSpaces : "");
    const std::string stemPath = expandTilde(std::string(reportsDirectory) + '/' + stem, home);
    return {.outputPath = expandTilde(reportsDirectory, home),
            .origOutputLocation = stemPath + ".html",
            .outputFilename = stem + ".html",
            .outputLocation = stemPath + ".tar.gz",
            .archiveFilename = stem + ".tar.gz"};
}

} // namespace tallyhawk
