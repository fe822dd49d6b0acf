// A program started in a session and process group of its own, its output
// in a log file, stopped with its whole group; only groups started here are
// ever signalled.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace start_from_outside {

using Environment = std::map<std::string, std::string>;

class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;

    // keepFd: a descriptor the program inherits (a pipe it announces on);
    // -1 for none. Throws when the program cannot be started.
    static ChildProcess Start(const std::vector<std::string>& argv, const Environment& environment,
                              const std::string& log, const std::string& folder, int keepFd = -1);

    pid_t Pid() const { return _pid; }
    bool Running();
    // Asked with SIGTERM first, then made to; waits for the leader.
    void Stop(std::chrono::milliseconds patience);

private:
    explicit ChildProcess(pid_t pid) : _pid(pid) {}
    bool Reap(bool block);

    pid_t _pid = -1;
    bool _reaped = true;
};

} // namespace start_from_outside
