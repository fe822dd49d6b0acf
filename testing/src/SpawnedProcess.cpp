/*
 * Runs a child program with its standard streams on pipes and gathers what it writes on a reader
 * thread. The thread runs until both output streams end or a byte arrives on a fourth pipe, which
 * is how Kill wakes it. One mutex guards the process id, the collected output and the state flags,
 * and a condition variable tells waiters of new or finished output.
 */
#include "KvTesting/SpawnedProcess.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Kestrova::Testing {

namespace {

struct Pipe
{
    int Read = -1;
    int Write = -1;
};

bool OpenPipe(Pipe& pipe)
{
    int ends[2];
    // The flag is set as the pipe is made, so a child spawned by another thread at that moment
    // can't inherit an end and hold the stream open.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    pipe = {ends[0], ends[1]};
    return true;
}

void Close(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    // The -1 makes a second Close harmless, which Kill relies on when the destructor runs it
    // again.
    fd = -1;
}

} // namespace

SpawnedProcess::SpawnedProcess(QString program, QStringList arguments)
    : _program(std::move(program)), _arguments(std::move(arguments))
{
}

SpawnedProcess::~SpawnedProcess()
{
    Kill();
}

// Not to be called again before Kill: assigning over a thread that is still joinable ends the
// whole program.
bool SpawnedProcess::Start()
{
    Pipe input, output, errors, stop;
    if (!OpenPipe(input) || !OpenPipe(output) || !OpenPipe(errors) || !OpenPipe(stop)) {
        // Read before the closes below can change errno. Pipes that were never opened still hold
        // -1 and are skipped.
        _error = QString::fromLocal8Bit(std::strerror(errno));
        for (int* fd : {&input.Read, &input.Write, &output.Read, &output.Write, &errors.Read, &errors.Write,
                        &stop.Read, &stop.Write})
            Close(*fd);
        return false;
    }
    const QByteArray program = _program.toLocal8Bit();
    std::vector<QByteArray> texts{program};
    for (const QString& argument : _arguments)
        texts.push_back(argument.toLocal8Bit());
    // These pointers lead into the buffers of texts, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // The pipes close on exec; the child keeps only its copies on 0, 1 and 2.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.Read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.Write, STDERR_FILENO);
    pid_t pid = -1;
    // The error comes back as the result, not in errno. The program must be a path, as PATH is not
    // searched.
    const int failed = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies now. If the parent kept the write ends, the reader would never
    // see the end of the output.
    Close(input.Read);
    Close(output.Write);
    Close(errors.Write);
    if (failed != 0) {
        _error = QString::fromLocal8Bit(std::strerror(failed));
        for (int* fd : {&input.Write, &output.Read, &errors.Read, &stop.Read, &stop.Write})
            Close(*fd);
        return false;
    }
    std::lock_guard lock(_mutex);
    _pid = pid;
    _input = input.Write;
    _stop = stop.Write;
    // The reader gets copies of the three read ends and closes them itself.
    _reader = std::thread([this, output, errors, stop] { Read(output.Read, errors.Read, stop.Read); });
    return true;
}

QString SpawnedProcess::Error() const
{
    std::lock_guard lock(_mutex);
    return _error;
}

pid_t SpawnedProcess::ProcessId() const
{
    std::lock_guard lock(_mutex);
    return _pid;
}

bool SpawnedProcess::IsRunning()
{
    std::lock_guard lock(_mutex);
    if (_pid < 0 || _ended)
        return false;
    int status = 0;
    // A successful waitpid reaps the child, after which its id may be reused. _ended keeps Kill
    // from signalling a stranger.
    if (::waitpid(_pid, &status, WNOHANG) == _pid)
        _ended = true;
    return !_ended;
}

QByteArray SpawnedProcess::TakeOutput()
{
    std::lock_guard lock(_mutex);
    return std::exchange(_output, QByteArray());
}

QByteArray SpawnedProcess::ErrorOutput() const
{
    std::lock_guard lock(_mutex);
    return _errors;
}

void SpawnedProcess::WaitForOutput(std::chrono::milliseconds limit)
{
    std::unique_lock lock(_mutex);
    // Returns at once when output is already waiting or the stream is closed. Running out of time
    // is not reported.
    _outputChanged.wait_for(lock, limit, [this] { return !_output.isEmpty() || _outputClosed; });
}

void SpawnedProcess::Kill()
{
    std::thread reader;
    {
        std::lock_guard lock(_mutex);
        if (_pid >= 0 && !_ended) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
            }
            _ended = true;
        }
        // A grandchild may still hold the child's output open: the reader
        // is told to stop rather than waiting for the end of its output.
        if (_stop >= 0)
            (void)::write(_stop, "x", 1);
        Close(_stop);
        Close(_input);
        // Joined outside the lock, because the reader needs the mutex to finish.
        reader = std::move(_reader);
    }
    if (reader.joinable())
        reader.join();
}

void SpawnedProcess::Read(int output, int errors, int stop)
{
    std::vector<pollfd> watched{{output, POLLIN, 0}, {errors, POLLIN, 0}, {stop, POLLIN, 0}};
    char buffer[4096];
    while (watched[0].fd >= 0 || watched[1].fd >= 0) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[2].revents != 0)
            break;
        for (int index : {0, 1}) {
            pollfd& entry = watched[index];
            // A hang-up also sets revents; the read then returns 0 and the descriptor is closed
            // below.
            if (entry.fd < 0 || entry.revents == 0)
                continue;
            const ssize_t count = ::read(entry.fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            std::lock_guard lock(_mutex);
            if (count > 0) {
                (index == 0 ? _output : _errors).append(buffer, count);
            } else {
                ::close(entry.fd);
                // poll passes over a negative descriptor.
                entry.fd = -1;
                if (index == 0)
                    _outputClosed = true;
            }
            if (index == 0)
                _outputChanged.notify_all();
        }
    }
    for (const pollfd& entry : watched)
        if (entry.fd >= 0)
            ::close(entry.fd);
    std::lock_guard lock(_mutex);
    // Set on the way out after a stop or a poll error too, so WaitForOutput doesn't sit out its
    // limit for output that can't come.
    _outputClosed = true;
    _outputChanged.notify_all();
}

} // namespace Kestrova::Testing
