/*
 * Resolves paths purely as text. Home and then the rest of the path go through descend onto one
 * stack of components, so a ".." in the path can climb out of home.
 */
#include "os/paths.hpp"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace tallyhawk {
namespace {

void descend(std::vector<std::string>& components, const std::string& path) {
    std::istringstream rest(path);
    for (std::string component; std::getline(rest, component, '/');) {
        // A ".." removes the component before it; with nothing to remove, it is kept as a
        // component.
        if (component == ".." && !components.empty() && components.back() != "..") {
            components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
    }
}

} // namespace

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

std::string expandTilde(std::string_view path, const std::string& home) {
    const bool absolute = home.empty() || home.starts_with('/');
    std::vector<std::string> components;
    descend(components, home);
    if (!absolute && components.empty()) {
        components.emplace_back(".");
    }
    // Position 1 skips the "~", so the path must not be empty. Home "/home/a" and "~/x/../b" give
    // "/home/a/b".
    descend(components, std::string(path.substr(1)));

    std::string expanded;
    for (const std::string& component : components) {
        expanded += '/' + component;
    }
    return absolute ? expanded : expanded.substr(1);
}

} // namespace tallyhawk
