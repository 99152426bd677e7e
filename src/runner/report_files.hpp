#pragma once

#include "runner/configuration.hpp"

#include <string>
#include <string_view>

namespace tallyhawk {

constexpr std::string_view reportsDirectory = "~/.tallyhawk/reports";

/// Where a site's two files lie. The paths are normalised; the file names hold the site's name as
/// it is, any "/" included, and are relative to `outputPath`.
struct ReportFiles {
    std::string outputPath;         ///< the reports directory
    std::string origOutputLocation; ///< the path of the HTML report
    std::string outputFilename;     ///< and its file name
    std::string outputLocation;     ///< the path of the archive
    std::string archiveFilename;    ///< and its file name
};

/// Touches no file. Refuses a site whose name would lead out of the reports directory or break a
/// header of its mail.
ReportFiles nameReportFiles(const Site& site, const std::string& home,
                            const std::string& nowDTNoSpaces);

} // namespace tallyhawk
