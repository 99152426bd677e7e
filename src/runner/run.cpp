/*
 * Carries out a run: takes the time, prepares the directories, loads the configuration, then
 * names, generates, archives and mails the report of one site after another. The sites share one
 * stamp, one logger and one TLS context. A failure at one site leaves the loop, so the sites after
 * it get no report.
 */
#include "runner/run.hpp"

#include "net/tls.hpp"
#include "os/error.hpp"
#include "os/files.hpp"
#include "os/logger.hpp"
#include "os/paths.hpp"
#include "runner/configuration.hpp"
#include "runner/report.hpp"
#include "runner/report_files.hpp"
#include "runner/report_mail.hpp"
#include "runner/stamps.hpp"

namespace tallyhawk {

bool run(const OpenSsl& openSsl) {
    const Stamps stamps = makeStamps(localTimeNow());
    const std::string home = homeDirectory();
    // The log lies in this directory, so this comes before the logger is made.
    ensureDirectory(expandTilde("~/.tallyhawk", home));
    ensureDirectory(expandTilde(reportsDirectory, home));
    const Logger logger(expandTilde("~/.tallyhawk/tallyhawk.log", home));

    const std::optional<Configuration> configuration = loadConfiguration(logger, stamps.nowDT);
    if (!configuration) {
        return false;
    }

    TlsContext tls(openSsl);
    for (const Site& site : configuration->sites) {
        try {
            const ReportFiles files = nameReportFiles(site, home, stamps.nowDTNoSpaces);
            generateReport(site, files, logger);
            archiveReport(files, logger);
            mailReport(site, files, configuration->email, tls);
            // mailReport() has returned, so the server has accepted the message before the files
            // are removed.
            if (site.deleteAfter) {
                removeReport(files);
            }
        } catch (const std::exception& failure) {
            throw Error("site '" + escapeControls(site.name) + "'", describe(failure));
        }
    }
    return true;
}

} // namespace tallyhawk
