#include "net/openssl.hpp"
#include "os/console.hpp"
#include "os/error.hpp"
#include "os/signals.hpp"
#include "runner/run.hpp"

#include <cstdlib>
#include <malloc.h>

namespace {

/// Left to itself, glibc keeps the memory of one site's message and maps more for a larger one.
/// musl always gives large blocks back.
void returnLargeBlocksWhenFreed() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace

int main() {
    using namespace tallyhawk;
    try {
        const OpenSsl openSsl;
        setUpSignals();
        returnLargeBlocksWhenFreed();
        return run(openSsl) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const LoadError& failure) {
        printErrorLine(failure.what());
    } catch (const std::exception& failure) {
        printErrorLine("tallyhawk: " + describe(failure));
    }
    return EXIT_FAILURE;
}
