#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <chrono>

namespace Kestrova::Cloud::Services::Private {

using Shared::Diagnostics::Logging::Logger;

// Lives on the network thread and runs its queue there.
class NetworkInbox final : public QObject
{
public:
    explicit NetworkInbox(NetworkThreadState* state) : _state(state) {}
    void Drain() { _state->Drain(); }

private:
    NetworkThreadState* _state;
};

namespace {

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
        QMetaObject::invokeMethod(Inbox, &NetworkInbox::Drain, Qt::QueuedConnection);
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
    : _state(std::make_shared<NetworkThreadState>()), _thread(std::make_unique<QThread>())
{
    _thread->setObjectName(QStringLiteral("CloudNetwork"));
    auto* inbox = new NetworkInbox(_state.get());
    inbox->moveToThread(_thread.get());
    {
        std::lock_guard lock(_state->Mutex);
        _state->Inbox = inbox;
        _state->Thread = _thread.get();
    }
    _thread->start();
}

CloudNetworkThread::~CloudNetworkThread()
{
    _state->Stop();
    if (QThread::currentThread() == _thread.get() ||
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
