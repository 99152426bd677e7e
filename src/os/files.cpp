/*
 * Wraps the file-system calls so that failures become exceptions, except where absence is an
 * acceptable answer. The two readers open through openFile, which refuses directories, and pass
 * the descriptor to readAll.
 */
#include "os/files.hpp"

#include "os/error.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyhawk {
namespace {

bool isDirectory(const std::string& path) {
    // With an error code to fill, a failed lookup reads as false instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

/// Zero for what has no size, such as a pipe.
std::size_t sizeOf(const Descriptor& file) {
    struct stat status {};
    return ::fstat(file.get(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

} // namespace

std::optional<FileVersion> regularFileVersion(const std::string& path) {
    struct stat status {};
    // lstat looks at a link itself, so S_ISREG rejects it.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileVersion{.inode = status.st_ino,
                       .size = status.st_size,
                       .modifiedSeconds = status.st_mtim.tv_sec,
                       .modifiedNanoseconds = status.st_mtim.tv_nsec};
}

void ensureDirectory(const std::string& path) {
    // Creating first and asking afterwards leaves no gap in which another process could make the
    // directory and cause a failure here.
    if (::mkdir(path.c_str(), 0777) == 0) {
        return;
    }
    if (errno != EEXIST) {
        throw OsError(errno, path);
    }
    if (!isDirectory(path)) {
        throw IoError("Failed to create '" + path + "'");
    }
}

Descriptor openFile(const std::string& path, int flags) {
    Descriptor file(::open(path.c_str(), flags | O_CLOEXEC, 0666));
    // open(2) succeeds on a directory when only reading is asked for, hence the second test.
    if (!file || isDirectory(path)) {
        throw IoError("cannot open: " + path);
    }
    return file;
}

std::string readFile(const std::string& path) {
    const Descriptor file = openFile(path, O_RDONLY);
    // The size only reserves memory; a file that grows meanwhile is still read to its end.
    return readAll(file.get(), path, sizeOf(file));
}

std::string readFileEnd(const std::string& path, std::size_t size) {
    const Descriptor file = openFile(path, O_RDONLY);
    // Asking for 4096 bytes of a 100-byte file seeks back by 100, to its start. Without the
    // minimum the offset would fall before the start and the seek would fail.
    if (::lseek(file.get(), -static_cast<off_t>(std::min(size, sizeOf(file))), SEEK_END) < 0) {
        throw OsError(errno, path);
    }
    return readAll(file.get(), path);
}

void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw OsError(errno, path);
    }
}

} // namespace tallyhawk
