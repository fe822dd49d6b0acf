#include "KvTesting/CrashStack.h"

#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <initializer_list>

namespace Kestrova::Testing {

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

constexpr const char* Debugger = "/usr/bin/gdb";

// Every thread's stack, with names and lines, from a debugger attached to
// this process; false when there is none to start.
bool PrintStacksThroughDebugger()
{
    if (access(Debugger, X_OK) != 0)
        return false;
    char pid[24];
    std::snprintf(pid, sizeof pid, "%d", static_cast<int>(getpid()));
    // Where only a parent may trace its children, the debugger is let in.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // Its output goes where the test keeps the log, never onto this
        // process's standard output, which may be a test's channel.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execl(Debugger, Debugger, "-p", pid, "-batch", "-nx", "-ex", "thread apply all bt 40", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PrintStackAndDie(int signal)
{
    static const char header[] = "\ncrashed, stack:\n";
    (void)!write(STDERR_FILENO, header, sizeof header - 1);
    if (!PrintStacksThroughDebugger()) {
        void* frames[64];
        const int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, STDERR_FILENO);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace
#endif

void PrintStackOnCrash()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The first backtrace loads what it needs; inside the handler nothing may.
    void* frame = nullptr;
    backtrace(&frame, 1);
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, PrintStackAndDie);
#endif
}

} // namespace Kestrova::Testing
