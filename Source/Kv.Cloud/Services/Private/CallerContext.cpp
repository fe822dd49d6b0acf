#include "Kv.Cloud/Services/Private/CallerContext.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <deque>
#include <mutex>

namespace Kestrova::Cloud::Services::Private {

// The flows waiting to continue on one thread's event loop. Flows are handed
// over under our own mutex so ThreadSanitizer sees the hand-over.
class CallerMailbox final : public QObject
{
public:
    void Post(std::coroutine_handle<> flow)
    {
        std::lock_guard lock(_mutex);
        _flows.push_back(flow);
        if (_flows.size() == 1)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    // Deleted on its own thread once the events posted before are handled.
    void Retire()
    {
        std::lock_guard lock(_mutex);
        deleteLater();
    }

    // Each event was made on its posting thread under the mutex (Post,
    // Retire): taking it before the event is read shows that hand-over to
    // the thread sanitizer, which does not see Qt's own queue lock. Events
    // other than the drain, the deferred delete among them, are Qt's.
    bool event(QEvent* e) override
    {
        bool drain = false;
        {
            std::lock_guard lock(_mutex);
            drain = e->type() == QEvent::User;
        }
        if (!drain)
            return QObject::event(e);
        Drain();
        return true;
    }

private:
    void Drain()
    {
        std::deque<std::coroutine_handle<>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_flows);
        }
        for (auto flow : ready)
            flow.resume();
    }

    std::mutex _mutex;
    std::deque<std::coroutine_handle<>> _flows;
};

CallerContext CallerContext::Capture()
{
    CallerContext context;
    context._thread = QThread::currentThread();
    context._ui = Shared::Types::Async::ResumeContext::Capture();
    if (!context._ui.IsUIThread() && QAbstractEventDispatcher::instance() != nullptr) {
        // Whichever thread lets go of it last, it is deleted on its own.
        context._mailbox =
            std::shared_ptr<CallerMailbox>(new CallerMailbox, [](CallerMailbox* mailbox) { mailbox->Retire(); });
    }
    return context;
}

QObject* CallerContext::Mailbox() const
{
    return _mailbox.get();
}

void CallerContext::Resume(std::coroutine_handle<> flow) const
{
    if (_ui.IsUIThread())
        _ui.Resume(flow);
    else if (_mailbox)
        _mailbox->Post(flow);
    else
        Shared::Types::Async::ResumeContext::PostToThreadPool([flow] { flow.resume(); });
}

} // namespace Kestrova::Cloud::Services::Private
