#pragma once

#include <string>
#include <string_view>

namespace tallyhawk {

/// The value of HOME; empty when it is unset.
std::string homeDirectory();

/// Puts `home` in place of the "~" of a path that begins with "~/", and resolves ".", ".." and
/// runs of "/" without looking at the file system. An empty home stands for the root.
std::string expandTilde(std::string_view path, const std::string& home);

} // namespace tallyhawk
