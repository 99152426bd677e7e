#include "net/openssl.hpp"
#include "os/console.hpp"
#include "os/error.hpp"
#include "os/signals.hpp"
#include "runner/run.hpp"

#include <cstdlib>

int main() {
    using namespace tallyhawk;
    try {
        const OpenSsl openSsl;
        setUpSignals();
        return run(openSsl) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const LoadError& failure) {
        printErrorLine(failure.what());
    } catch (const std::exception& failure) {
        printErrorLine("tallyhawk: " + describe(failure));
    }
    return EXIT_FAILURE;
}
