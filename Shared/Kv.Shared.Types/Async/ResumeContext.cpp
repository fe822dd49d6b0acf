#include "Kv.Shared.Types/Async/ResumeContext.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

#include <deque>
#include <mutex>
#include <thread>

namespace Kestrova::Shared::Types::Async {

namespace Detail {

// The flows waiting to continue on one UI thread. The receiver lives on that
// thread and is deleted when the thread ends; flows posted after that are
// dropped, as the thread can no longer run them.
struct UIQueue
{
    std::thread::id thread;
    std::mutex mutex;
    std::deque<std::coroutine_handle<>> flows;
    QObject* receiver = nullptr;

    void Post(std::coroutine_handle<> flow)
    {
        std::lock_guard lock(mutex);
        if (receiver == nullptr)
            return;
        flows.push_back(flow);
        if (flows.size() == 1)
            QMetaObject::invokeMethod(receiver, [this] { Drain(); }, Qt::QueuedConnection);
    }

    void Drain()
    {
        std::deque<std::coroutine_handle<>> ready;
        {
            std::lock_guard lock(mutex);
            ready.swap(flows);
        }
        for (auto flow : ready)
            flow.resume();
    }
};

} // namespace Detail

namespace {

struct UIQueueHolder
{
    std::shared_ptr<Detail::UIQueue> queue;

    ~UIQueueHolder()
    {
        if (!queue)
            return;
        std::lock_guard lock(queue->mutex);
        delete std::exchange(queue->receiver, nullptr);
        queue->flows.clear();
    }
};

thread_local UIQueueHolder t_uiQueue;

struct ThreadPoolQueue
{
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};

ThreadPoolQueue& PoolQueue()
{
    static ThreadPoolQueue queue;
    return queue;
}

void RunOne()
{
    auto& queue = PoolQueue();
    std::function<void()> work;
    {
        std::lock_guard lock(queue.mutex);
        if (queue.work.empty())
            return;
        work = std::move(queue.work.front());
        queue.work.pop_front();
    }
    try {
        work();
    } catch (...) {
        Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("Thread-pool work failed"));
    }
}

} // namespace

ResumeContext ResumeContext::Capture()
{
    ResumeContext context;
    if (!Diagnostics::UIThreadRegistry::IsUIThread())
        return context;
    if (!t_uiQueue.queue) {
        auto queue = std::make_shared<Detail::UIQueue>();
        queue->thread = std::this_thread::get_id();
        queue->receiver = new QObject();
        t_uiQueue.queue = std::move(queue);
    }
    context._ui = t_uiQueue.queue;
    return context;
}

void ResumeContext::Resume(std::coroutine_handle<> flow) const
{
    if (_ui && _ui->thread != std::this_thread::get_id())
        _ui->Post(flow);
    else
        flow.resume();
}

void ResumeContext::ResumeOnThreadPool(std::coroutine_handle<> flow) const
{
    if (_ui)
        Resume(flow);
    else
        PostToThreadPool([flow] { flow.resume(); });
}

void ResumeContext::PostToThreadPool(std::function<void()> work)
{
    auto& queue = PoolQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.work.push_back(std::move(work));
    }
    QThreadPool::globalInstance()->start(&RunOne);
}

} // namespace Kestrova::Shared::Types::Async
