#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <chrono>
#include <condition_variable>

namespace Kestrova::Cloud::Services::Private {

using Shared::Diagnostics::Logging::Logger;

// Lives on the network thread and runs its queue there. Any event it gets
// drains the queue; the event itself is never read, as it was made on the
// posting thread inside Qt, out of ThreadSanitizer's sight.
class NetworkInbox final : public QObject
{
public:
    explicit NetworkInbox(NetworkThreadState* state) : _state(state) {}

    bool event(QEvent*) override
    {
        _state->Drain();
        return true;
    }

private:
    NetworkThreadState* _state;
};

namespace {

// Tells the state when its event loop has ended, in our own code, so the
// stopping thread's wait orders everything the thread did before it.
class NetworkEventThread final : public QThread
{
public:
    explicit NetworkEventThread(NetworkThreadState* state) : _state(state) {}

protected:
    void run() override
    {
        exec();
        _state->Ended();
    }

private:
    NetworkThreadState* _state;
};

// Longer than any transfer takes to end once aborted; a thread that outlasts
// it is left to end on its own rather than hang the exit.
constexpr std::chrono::seconds StopLimit{30};

} // namespace

bool NetworkThreadState::Post(std::function<void()> job, bool evenWhenStopping)
{
    std::lock_guard lock(Mutex);
    if ((_stopping && !evenWhenStopping) || Inbox == nullptr)
        return false;
    Jobs.push_back(std::move(job));
    if (Jobs.size() == 1)
        QCoreApplication::postEvent(Inbox, new QEvent(QEvent::User));
    return true;
}

void NetworkThreadState::Drain()
{
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(Mutex);
        ready.swap(Jobs);
    }
    for (auto& job : ready) {
        try {
            job();
        } catch (...) {
            Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Error,
                          QStringLiteral("Work on the cloud network thread failed"));
        }
        job = nullptr;
    }
}

void NetworkThreadState::Finished()
{
    --_inFlight;
    QuitWhenIdle();
}

void NetworkThreadState::Stop()
{
    {
        std::lock_guard lock(Mutex);
        if (_stopping)
            return;
        _stopping = true;
    }
    // Each transfer aborts on its reply's own thread.
    _shutdown.request_stop();
    Post(
        [this] {
            _stopSeen = true;
            QuitWhenIdle();
        },
        true);
}

void NetworkThreadState::Ended()
{
    std::lock_guard lock(Mutex);
    _ended = true;
    _endedChanged.notify_all();
}

bool NetworkThreadState::WaitUntilEnded(std::chrono::milliseconds limit)
{
    std::unique_lock lock(Mutex);
    return _endedChanged.wait_for(lock, limit, [this] { return _ended; });
}

void NetworkThreadState::QuitWhenIdle()
{
    if (_stopSeen && _inFlight == 0)
        Thread->quit();
}

std::shared_ptr<CloudNetworkThread> CloudNetworkThread::Shared()
{
    static std::mutex mutex;
    static std::weak_ptr<CloudNetworkThread> current;
    std::lock_guard lock(mutex);
    auto thread = current.lock();
    if (!thread) {
        thread = std::make_shared<CloudNetworkThread>();
        current = thread;
    }
    return thread;
}

CloudNetworkThread::CloudNetworkThread()
    : _state(std::make_shared<NetworkThreadState>()), _thread(std::make_unique<NetworkEventThread>(_state.get()))
{
    _thread->setObjectName(QStringLiteral("CloudNetwork"));
    auto* inbox = new NetworkInbox(_state.get());
    inbox->moveToThread(_thread.get());
    {
        std::lock_guard lock(_state->Mutex);
        _state->Inbox = inbox;
        _state->Thread = _thread.get();
    }
    // Work is posted only once the thread's event queue exists: the wait
    // orders its making (inside Qt) before every post, for ThreadSanitizer too.
    std::mutex startMutex;
    std::condition_variable startChanged;
    bool started = false;
    QObject::connect(
        _thread.get(), &QThread::started, _thread.get(),
        [&] {
            std::lock_guard lock(startMutex);
            started = true;
            startChanged.notify_all();
        },
        Qt::DirectConnection);
    _thread->start();
    std::unique_lock lock(startMutex);
    startChanged.wait(lock, [&] { return started; });
}

CloudNetworkThread::~CloudNetworkThread()
{
    _state->Stop();
    if (QThread::currentThread() == _thread.get() ||
        !_state->WaitUntilEnded(std::chrono::duration_cast<std::chrono::milliseconds>(StopLimit)) ||
        !_thread->wait(QDeadlineTimer(std::chrono::duration_cast<std::chrono::milliseconds>(StopLimit)))) {
        Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Warning,
                      QStringLiteral("The cloud network thread did not stop in time"));
        // Still running: neither it nor what it runs may be freed under it.
        (void)_thread.release();
        (void)new std::shared_ptr<NetworkThreadState>(std::move(_state));
        return;
    }
    NetworkInbox* inbox = nullptr;
    std::deque<std::function<void()>> left;
    {
        std::lock_guard lock(_state->Mutex);
        inbox = std::exchange(_state->Inbox, nullptr);
        left.swap(_state->Jobs);
    }
    // The thread has ended: what it owned may go from here.
    left.clear();
    delete inbox;
}

void CloudNetworkThread::Post(std::function<void()> job) { _state->Post(std::move(job), true); }

} // namespace Kestrova::Cloud::Services::Private
