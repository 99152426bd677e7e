#include "runner/report.hpp"

#include "os/console.hpp"
#include "os/error.hpp"
#include "os/files.hpp"
#include "os/shell.hpp"

namespace tallyhawk {
namespace {

struct ChildError : Error {
    explicit ChildError(std::string_view message) : Error("child failure", message) {}
};

/// Quoting stops the shell from reading a path; only "./" stops the program taking it for options.
std::string pathArgument(const std::string& path) {
    return shellQuote(path.starts_with('-') ? "./" + path : path);
}

std::string memberArgument(const std::string& name) {
    std::string guards;
    // tar would expand escapes such as \057, and so could be made to pack any file at all.
    if (name.find('\\') != std::string::npos) {
        guards += "--no-unquote ";
    }
    // "./" would become part of the name in the archive.
    if (name.starts_with('-')) {
        guards += "-- ";
    }
    return guards + shellQuote(name);
}

/// Any status but 0 stops the run: what lies on disk then may be an old report, or half of one.
void runChild(const std::string& program, std::initializer_list<std::string> arguments,
              const Logger& logger) {
    std::string commandLine = program;
    for (const std::string& argument : arguments) {
        commandLine += ' ' + argument;
    }
    const ProcessResult result = runCommand(commandLine);
    if (result.exitStatus != 0) {
        printLine(result.outputText);
        logger.error(result.outputText);
        throw ChildError(program + " ended with status " + std::to_string(result.exitStatus));
    }
}

/// A report can be huge, so no more is read than it takes to get past the trailing white space.
bool isWholeReport(const std::string& path) {
    constexpr std::string_view closingTag = "</html>";
    for (std::size_t size = 4096;; size *= 2) {
        std::string end = readFileEnd(path, size);
        const bool nothingBefore = end.size() < size;
        end.erase(end.find_last_not_of(" \t\n\v\f\r") + 1);
        if (nothingBefore || end.size() >= closingTag.size()) {
            return end.ends_with(closingTag);
        }
    }
}

} // namespace

void generateReport(const Site& site, const ReportFiles& files, const Logger& logger) {
    const std::string& path = files.origOutputLocation;
    const std::optional<FileVersion> before = regularFileVersion(path);
    runChild("goaccess",
             {pathArgument(site.logFile), "-o", pathArgument(path),
              "--geoip-database=/var/www/goaccess-geolite2-city.mmdb"},
             logger);

    // GoAccess also ends with 0 when it is interrupted, when its own settings send the report
    // elsewhere, and when the disk is full.
    const std::optional<FileVersion> after = regularFileVersion(path);
    if (!after || after == before) {
        throw ChildError("goaccess left no new report: " + path);
    }
    if (!isWholeReport(path)) {
        throw ChildError("goaccess left an incomplete report: " + path);
    }
}

void archiveReport(const ReportFiles& files, const Logger& logger) {
    runChild("tar",
             {"-zcf", pathArgument(files.outputPath + '/' + files.archiveFilename), "-C",
              pathArgument(files.outputPath), memberArgument(files.outputFilename)},
             logger);
}

void removeReport(const ReportFiles& files) {
    removeFile(files.origOutputLocation);
    removeFile(files.outputLocation);
}

} // namespace tallyhawk
