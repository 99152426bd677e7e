#include "os/signals.hpp"

#include "os/descriptor.hpp"

#include <array>
#include <csignal>
#include <unistd.h>

namespace tallyhawk {
namespace {

struct Notice {
    int signal;
    std::string_view line;
};

constexpr std::array notices{
    Notice{SIGINT, "SIGINT: Interrupted by Ctrl-C.\n"},
    Notice{SIGSEGV, "SIGSEGV: Invalid memory access.\n"},
    Notice{SIGABRT, "SIGABRT: Aborted.\n"},
    Notice{SIGFPE, "SIGFPE: Arithmetic fault.\n"},
    Notice{SIGILL, "SIGILL: Illegal instruction.\n"},
};

/// A signal handler, so it must neither allocate nor use streams.
void announceAndDie(int signal) {
    for (const Notice& notice : notices) {
        if (notice.signal == signal) {
            writeAll(STDERR_FILENO, notice.line);
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void setUpSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGCHLD, SIG_DFL); // if our parent ignored it, no exit status could be had
    for (const Notice& notice : notices) {
        std::signal(notice.signal, announceAndDie);
    }
}

} // namespace tallyhawk
