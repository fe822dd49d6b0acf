#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/types.h>

namespace Kestrova::Testing {

// A helper program a test runs beside it (a service it talks to), started
// with posix_spawn. QProcess starts its child with a vfork-like clone, after
// which ThreadSanitizer no longer sees the starting thread's locks and reports
// each of its hand-overs to another thread as a race. A thread of this object
// reads the child's output and errors; the child's standard input stays open
// until it is killed or this process ends.
class SpawnedProcess
{
public:
    SpawnedProcess(QString program, QStringList arguments);
    // Kills the child.
    ~SpawnedProcess();

    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    // False, with the reason in Error(), when the child could not be started.
    bool Start();
    QString Error() const;
    // The child's process id; -1 before it started.
    pid_t ProcessId() const;
    bool IsRunning();
    // What the child wrote to its standard output since the last call.
    QByteArray TakeOutput();
    // All the child wrote to its standard error so far.
    QByteArray ErrorOutput() const;
    // Returns once output is waiting, the output has closed, or the limit passed.
    void WaitForOutput(std::chrono::milliseconds limit);
    // Ends the child with SIGKILL and waits for it.
    void Kill();

private:
    void Read(int output, int errors, int stop);

    const QString _program;
    const QStringList _arguments;
    mutable std::mutex _mutex;
    std::condition_variable _outputChanged;
    pid_t _pid = -1;
    bool _ended = false;
    int _input = -1;
    int _stop = -1;
    std::thread _reader;
    QByteArray _output;
    QByteArray _errors;
    bool _outputClosed = false;
    QString _error;
};

} // namespace Kestrova::Testing
