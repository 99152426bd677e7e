#pragma once

#include "os/logger.hpp"
#include "runner/configuration.hpp"
#include "runner/report_files.hpp"

namespace tallyhawk {

/// Has GoAccess write the HTML report. If it fails, its output is printed and logged, and an
/// error is thrown. One is also thrown if it claims success without leaving a new, whole report.
void generateReport(const Site& site, const ReportFiles& files, const Logger& logger);

/// Has tar pack the HTML report into the archive, and treats its failure like that of GoAccess.
void archiveReport(const ReportFiles& files, const Logger& logger);

/// Removes the HTML report, then the archive.
void removeReport(const ReportFiles& files);

} // namespace tallyhawk
