#pragma once

#include "os/descriptor.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tallyhawk {

/// What changes when a file is written or replaced.
struct FileVersion {
    std::uint64_t inode;
    std::int64_t size;
    std::int64_t modifiedSeconds;
    std::int64_t modifiedNanoseconds;

    bool operator==(const FileVersion&) const = default;
};

/// Nothing unless a regular file is found at the path. A link to one does not count.
std::optional<FileVersion> regularFileVersion(const std::string& path);

/// Creates the directory unless it is there already. Its parent must exist.
void ensureDirectory(const std::string& path);

/// Opens a file, never a directory, with the flags of open(2). No child inherits the descriptor.
Descriptor openFile(const std::string& path, int flags);

std::string readFile(const std::string& path);

/// The last `size` bytes of a file, or all of a shorter one.
std::string readFileEnd(const std::string& path, std::size_t size);

/// A file that does not exist counts as removed.
void removeFile(const std::string& path);

} // namespace tallyhawk
