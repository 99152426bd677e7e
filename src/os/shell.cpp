/*
 * Runs a command line in a child shell and collects its output and exit status. runCommand makes
 * two pipes, spawnShell ties the child's standard streams to them, and Child owns the process
 * until it has been waited for. The parent must close its write ends before it reads, and read to
 * the end before it waits.
 */
#include "os/shell.hpp"

#include "os/descriptor.hpp"
#include "os/error.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyhawk {
namespace {

// A reader sees the end of the input only when all copies of the write end are closed, so who
// holds one matters.
struct Pipe {
    Descriptor readEnd;
    Descriptor writeEnd;
};

Pipe makePipe() {
    std::array<int, 2> ends{};
    // Close-on-exec keeps the child from inheriting the write end of its own input, which would
    // stop it from ever seeing the end.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw OsError(errno);
    }
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

/// The posix_spawn family returns the error number instead of setting errno.
void check(int errorNumber) {
    if (errorNumber != 0) {
        throw OsError(errorNumber);
    }
}

pid_t spawnShell(std::string commandLine, const Descriptor& input, const Descriptor& output) {
    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions));
    // Made only after the initialisation succeeded, it frees the actions even when a later check
    // throws.
    const std::unique_ptr<posix_spawn_file_actions_t, int (*)(posix_spawn_file_actions_t*)> owner(
        &actions, posix_spawn_file_actions_destroy);
    // The duplicates lose close-on-exec, so they outlive the start of the shell while the
    // originals do not.
    check(posix_spawn_file_actions_adddup2(&actions, input.get(), STDIN_FILENO));
    check(posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO));
    check(posix_spawn_file_actions_adddup2(&actions, output.get(), STDERR_FILENO));

    std::string shell = "/bin/sh";
    std::string option = "-c";
    const std::array<char*, 4> arguments{shell.data(), option.data(), commandLine.data(), nullptr};
    pid_t pid = 0;
    const int error =
        ::posix_spawn(&pid, shell.data(), &actions, nullptr, arguments.data(), environ);
    if (error == EAGAIN || error == ENOMEM) { // no process was to be had
        throw OsError(error);
    }
    // A missing program inside the command line does not show up here: the shell starts, and then
    // ends with status 127.
    if (error != 0) {
        throw OsError(error,
                      "Could not find command: '" + shell + "'. OS error: " + errorText(error));
    }
    return pid;
}

/// A child process that is always reaped: one that nobody waited for is killed first.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    ~Child() {
        // Zero means that the child has already been waited for.
        if (pid_ != 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    int waitForExitStatus() {
        // Cleared before waiting, so that the destructor never signals a number that the system
        // may have given to another process.
        const pid_t pid = std::exchange(pid_, 0);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                throw OsError(errno);
            }
        }
        // A child killed by signal 9 yields 137; one that exits with 3 yields 3.
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }

private:
    pid_t pid_;
};

std::string endLinesWithLf(std::string_view output) {
    std::string text;
    text.reserve(output.size() + 1);
    for (; !output.empty(); output.remove_prefix(1)) {
        // Only a CR right before an LF is dropped: "a\r\nb" becomes "a\nb\n". A lone CR stays, and
        // empty output stays empty.
        if (!output.starts_with("\r\n")) {
            text += output.front();
        }
    }
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    return text;
}

} // namespace

std::string shellQuote(std::string_view value) {
    std::string quoted = "'";
    for (const char character : value) {
        if (character == '\'') {
            // Closes the quotes, adds an escaped quote and opens them again: it's becomes
            // 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += character;
        }
    }
    return quoted + "'";
}

ProcessResult runCommand(const std::string& commandLine) {
    // The shell receives a C string, so everything after a NUL would be silently lost.
    if (commandLine.find('\0') != std::string::npos) {
        throw ValueError("a command line must not contain a NUL: " + escapeControls(commandLine));
    }
    Pipe input = makePipe();
    Pipe output = makePipe();
    // Declared after the pipes and so destroyed before them: if reading throws, the child is
    // killed and reaped first.
    Child child(spawnShell(commandLine, input.readEnd, output.writeEnd));
    input.writeEnd.close();
    // While the parent held this end, the read below would never finish. A background process that
    // keeps its copy open prolongs the read too.
    output.writeEnd.close();

    // Read first: a child blocked on a full pipe would never end.
    const std::string written = readAll(output.readEnd.get(), "the output of a child");
    return {.outputText = endLinesWithLf(written), .exitStatus = child.waitForExitStatus()};
}

} // namespace tallyhawk
