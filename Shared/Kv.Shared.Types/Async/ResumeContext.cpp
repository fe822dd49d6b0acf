#include "Kv.Shared.Types/Async/ResumeContext.h"

#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include <deque>
#include <mutex>
#include <thread>

namespace Kestrova::Shared::Types::Async {

namespace Detail {

namespace {

// Qt hands a posted event to the receiving thread under locks the thread
// checker cannot see. The event is made here, so the checker would read its
// first use on the receiving thread as a race with its making; the poster
// releases it and the receiver acquires it before anything reads it.
void PublishHandOver([[maybe_unused]] void* event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(event);
#endif
}

void TakeHandOver([[maybe_unused]] void* event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(event);
#endif
}

const QEvent::Type DrainEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class QueueReceiver final : public QObject
{
public:
    bool event(QEvent* e) override;
};

} // namespace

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
        // The posted event carries nothing and the receiver finds the queue
        // on its own thread; what it runs is read only after it takes the
        // mutex, which orders it after this post for ThreadSanitizer too. One
        // event per flow: a loop nested in a handler does not see the events
        // posted before it began, and a later one drains those flows too.
        auto* drain = new QEvent(DrainEvent);
        PublishHandOver(drain);
        QCoreApplication::postEvent(receiver, drain);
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

bool Detail::QueueReceiver::event(QEvent* e)
{
    TakeHandOver(e);
    if (e->type() != DrainEvent)
        return QObject::event(e);
    UIQueue::DrainCurrentThread();
    return true;
}

ResumeContext ResumeContext::Capture()
{
    ResumeContext context;
    if (!Diagnostics::UIThreadRegistry::IsUIThread())
        return context;
    if (!t_uiQueue.queue) {
        auto queue = std::make_shared<Detail::UIQueue>();
        queue->thread = std::this_thread::get_id();
        queue->receiver = new Detail::QueueReceiver();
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
    // Posted even from the UI thread itself: never inside the caller.
    if (_ui)
        _ui->Post(flow);
    else
        PostToThreadPool([flow] { flow.resume(); });
}

void ResumeContext::PostToThreadPool(std::function<void()> work)
{
    ThreadPool::Instance().Post(std::move(work));
}

} // namespace Kestrova::Shared::Types::Async
