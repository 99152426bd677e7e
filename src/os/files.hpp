#pragma once

#include "os/descriptor.hpp"

#include <string>

namespace tallyhawk {

/// Creates the directory unless it is there already. Its parent must exist.
void ensureDirectory(const std::string& path);

/// Opens a file, never a directory, with the flags of open(2). No child inherits the descriptor.
Descriptor openFile(const std::string& path, int flags);

std::string readFile(const std::string& path);

/// A file that does not exist counts as removed.
void removeFile(const std::string& path);

} // namespace tallyhawk
