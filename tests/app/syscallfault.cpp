/*
 * Runs two callables in a forked child and reports how the child ended, either undisturbed or with
 * one chosen system call killed or failed. The child silences its output, prepares, stops itself
 * if it is traced, then runs the body and turns the result into its exit code. The tracing parent
 * waits for that stop and resumes the child from one system call stop to the next, counting
 * entries until it reaches the index.
 */
#include "syscallfault.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void childMain(bool traced, const std::function<bool()> &prepare,
                            const std::function<bool()> &body)
{
    // No core files and no messages from a child that is killed or fails.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    if (!prepare())
        _exit(kPrepareFailed);
    if (traced) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(kPrepareFailed);
        raise(SIGSTOP); // counting starts when the parent resumes the child
    }
    // _exit skips the exit handlers and stream flushing the child inherited from the test process.
    _exit(body() ? 0 : 1);
}

bool setRegister([[maybe_unused]] pid_t pid, [[maybe_unused]] std::size_t offset,
                 [[maybe_unused]] long value)
{
#if defined(__x86_64__)
    return ptrace(PTRACE_POKEUSER, pid, reinterpret_cast<void *>(offset),
                  reinterpret_cast<void *>(value)) == 0;
#else
    return false;
#endif
}

#if defined(__x86_64__)
constexpr std::size_t kCallNumber = offsetof(user, regs.orig_rax);
constexpr std::size_t kCallResult = offsetof(user, regs.rax);
#else
constexpr std::size_t kCallNumber = 0;
constexpr std::size_t kCallResult = 0;
#endif

} // namespace

bool canFailSyscalls()
{
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

int runInChild(const std::function<bool()> &prepare, const std::function<bool()> &body)
{
    // Written out before the fork, so the child does not start with a copy of the parent's
    // unwritten output.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
        childMain(false, prepare, body);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ChildOutcome runWithSyscallFault(int index, SyscallFault fault,
                                 const std::function<bool()> &prepare,
                                 const std::function<bool()> &body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
        childMain(true, prepare, body);
    ChildOutcome outcome;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return outcome;
    // No stop means the child ended before the body began, as when `prepare` fails; the exit code
    // tells which.
    if (!WIFSTOPPED(status)) {
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }
    // The child dies with the test if the test dies first.
    ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void *>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)));
    int calls = 0;
    bool failing = false;
    int signal = 0; // the SIGSTOP that stopped it is not passed on
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void *>(long(signal))) != 0)
            break;
        if (waitpid(pid, &status, 0) != pid)
            break;
        if (WIFEXITED(status)) {
            outcome.exitCode = WEXITSTATUS(status);
            return outcome;
        }
        if (WIFSIGNALED(status))
            return outcome;
        signal = 0;
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 in system call stops, which tells them from a real
        // SIGTRAP. Other signals are handed back to the child on the next resume.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // a signal of the child's own
            continue;
        }
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void *>(sizeof info), &info) <= 0)
            break;
        // Only entries advance the count: for index 2 the third entry matches. The child's final
        // _exit is a system call too and is counted.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY && calls++ == index) {
            outcome.reached = true;
            if (fault == SyscallFault::Kill)
                break;
            // The kernel runs nothing for call number -1. `failing` then stays set until the exit
            // stop of the same call, where the result is replaced by -EIO.
            failing = setRegister(pid, kCallNumber, -1); // skips the call
            if (!failing)
                break;
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && failing) {
            failing = false;
            setRegister(pid, kCallResult, -EIO);
        }
    }
    // Reached with the child still held at a stop, so for Kill the chosen call has not run. The
    // wait reaps it, and exitCode keeps its -1.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return outcome;
}
