/*
 * Keeps one descriptor open for the logger's lifetime; O_APPEND puts a write at the current end of
 * the file, even if another process has added lines.
 */
#include "os/logger.hpp"

#include "os/error.hpp"
#include "os/files.hpp"

#include <cerrno>
#include <fcntl.h>

namespace tallyhawk {

Logger::Logger(std::string path)
    : path_(std::move(path)), file_(openFile(path_, O_WRONLY | O_CREAT | O_APPEND)) {}

void Logger::error(const std::string& logMsg) const {
    const std::string line = "ERROR " + logMsg + '\n';
    if (!writeAll(file_.get(), line)) {
        // Saved first, because building the message may change errno.
        const int reason = errno;
        throw IoError("cannot write " + path_ + ": " + errorText(reason));
    }
}

} // namespace tallyhawk
