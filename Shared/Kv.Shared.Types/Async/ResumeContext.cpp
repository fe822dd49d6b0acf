#include "Kv.Shared.Types/Async/ResumeContext.h"

#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QMetaObject>
#include <QObject>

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
        // The queued call captures nothing and finds the queue on its own
        // thread; what it runs is read only after it takes the mutex, which
        // orders it after this post for ThreadSanitizer too. One call per
        // flow: a loop nested in a queued call does not see the calls queued
        // before it began, and a later one drains those flows too.
        QMetaObject::invokeMethod(receiver, &DrainCurrentThread, Qt::QueuedConnection);
    }

    static void DrainCurrentThread();

    // One flow at a time: the rest stay queued, so a wait one of them makes
    // on this thread can still send them.
    void Drain()
    {
        for (;;) {
            std::coroutine_handle<> flow;
            {
                std::lock_guard lock(mutex);
                if (flows.empty())
                    return;
                flow = flows.front();
                flows.pop_front();
            }
            flow.resume();
        }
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

} // namespace

void Detail::UIQueue::DrainCurrentThread()
{
    if (t_uiQueue.queue)
        t_uiQueue.queue->Drain();
}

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
    ThreadPool::Instance().Post(std::move(work));
}

} // namespace Kestrova::Shared::Types::Async
