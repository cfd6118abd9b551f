// Runs a piece of code in a forked child under ptrace and steps in at one of
// its system calls: the child is killed there, or the call fails. Walking
// the index over every call shows what a crash or a failure at any moment
// of, say, a file write leaves behind.
#pragma once

#include <functional>

enum class SyscallFault { Kill, Fail };

struct ChildOutcome
{
    // The child got as far as the chosen call; false when it ended before it.
    bool reached = false;
    // The body's result when it ran to the end (0 true, 1 false); -1 when the
    // child was killed or died; kPrepareFailed when `prepare` failed.
    int exitCode = -1;
};

inline constexpr int kPrepareFailed = 77;

// Forks; the child runs `prepare`, then `body`. The body's result (0 true,
// 1 false), kPrepareFailed, or -1 when the child died.
int runInChild(const std::function<bool()> &prepare, const std::function<bool()> &body);

// Failing a call needs the registers of the child's processor.
bool canFailSyscalls();

// As runInChild, but the child's system call number `index`, counted from 0 once
// `prepare` has returned, does not run: the child is killed just before it
// (Kill), or the call returns EIO (Fail). Children's output goes nowhere.
ChildOutcome runWithSyscallFault(int index, SyscallFault fault,
                                 const std::function<bool()> &prepare,
                                 const std::function<bool()> &body);
