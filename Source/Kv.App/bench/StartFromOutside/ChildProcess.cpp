/*
 * Starts a program with posix_spawnp in a new session and later ends its whole process group.
 * Start builds the child's arguments, environment and descriptors and hands back an object that
 * owns the process; Running and Stop both go through Reap, which collects the exit status once and
 * remembers that it did. Moving passes the ownership on, and the destructor stops what is still
 * owned.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace start_from_outside {

ChildProcess::~ChildProcess()
{
    Stop(std::chrono::seconds(10));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : _pid(std::exchange(other._pid, -1)), _reaped(std::exchange(other._reaped, true))
{
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    // Without this check a self-move would stop the process it holds.
    if (this != &other) {
        Stop(std::chrono::seconds(10));
        _pid = std::exchange(other._pid, -1);
        _reaped = std::exchange(other._reaped, true);
    }
    return *this;
}

ChildProcess ChildProcess::Start(const std::vector<std::string>& argv, const Environment& environment,
                                 const std::string& log, const std::string& folder, int keepFd)
{
    std::vector<char*> arguments;
    for (const auto& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<std::string> pairs;
    for (const auto& [name, value] : environment)
        pairs.push_back(name + "=" + value);
    // Pointers are taken only once all pairs are in place: a growing vector moves its strings and
    // could leave earlier pointers dangling.
    std::vector<char*> variables;
    for (auto& pair : pairs)
        variables.push_back(pair.data());
    variables.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The actions run in order: descriptor 1 is the log by now, so errors go to the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: its group is stopped as a whole, and nothing of
    // this terminal reaches it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // An ignored signal stays ignored across exec, so signals go back to their defaults and
    // SIGTERM can end the program.
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments.data(), variables.data());
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, FD_CLOEXEC);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(failed));
    ChildProcess child(pid);
    // The constructor leaves this true, which would make Reap call the new process gone.
    child._reaped = false;
    return child;
}

bool ChildProcess::Reap(bool block)
{
    if (_reaped)
        return true;
    int status = 0;
    const pid_t done = waitpid(_pid, &status, block ? 0 : WNOHANG);
    if (done == _pid || (done < 0 && errno == ECHILD))
        _reaped = true;
    return _reaped;
}

bool ChildProcess::Running()
{
    return _pid > 0 && !Reap(false);
}

void ChildProcess::Stop(std::chrono::milliseconds patience)
{
    // With -1 the kill below would signal process 1, and with 0 the caller's own group.
    if (_pid <= 0)
        return;
    // The group holds what the leader started (a bus's activated services).
    kill(-_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!Reap(false) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Sent even when the leader has gone, for members of its group that outlasted SIGTERM.
    kill(-_pid, SIGKILL);
    Reap(true);
    _pid = -1;
}

} // namespace start_from_outside
