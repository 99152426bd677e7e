/*
 * Finds OpenSSL at run time: a library is opened under the first versioned name that loads, and
 * its functions are then looked up by name.
 */
#include "net/openssl.hpp"

#include <array>
#include <dlfcn.h>

namespace tallyhawk {
namespace {

// The order is the preference, and the empty suffix tries the bare ".so" last.
constexpr std::array versionSuffixes{".3",     ".1.1", ".1.0.2", ".1.0.1", ".1.0.0", ".0.9.9",
                                     ".0.9.8", ".48",  ".47",    ".46",    ".45",    ".44",
                                     ".43",    ".41",  ".39",    ".38",    ".10",    ""};

void* loadAnyVersion(const std::string& fileName) {
    std::string tried;
    for (const char* suffix : versionSuffixes) {
        // RTLD_NOW resolves all symbols here, so an unusable library fails now and the next suffix
        // gets its turn.
        if (void* handle = ::dlopen((fileName + suffix).c_str(), RTLD_NOW)) {
            return handle;
        }
        tried.append(tried.empty() ? "" : "|").append(suffix);
    }
    throw LoadError("could not load: " + fileName + '(' + tried + ')');
}

} // namespace

// The addresses found are to be used only while this object lives, as it closes the handle.
OpenSslLibrary::OpenSslLibrary(const std::string& name)
    : handle_(loadAnyVersion(name + ".so"), ::dlclose) {}

void* OpenSslLibrary::find(const char* function) const {
    return ::dlsym(handle_.get(), function);
}

void* OpenSslLibrary::require(const char* function) const {
    if (void* address = find(function)) {
        return address;
    }
    throw LoadError(std::string("could not import: ") + function);
}

} // namespace tallyhawk
