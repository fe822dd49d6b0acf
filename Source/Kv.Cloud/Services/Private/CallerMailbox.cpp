/*
 * Queues coroutines posted from other threads and resumes them in posting order on the mailbox's
 * own thread, one event standing for a whole batch.
 */
#include "Kv.Cloud/Services/Private/CallerMailbox.h"

#include <QCoreApplication>
#include <QEvent>

namespace Kestrova::Cloud::Services::Private {

void CallerMailbox::Post(std::coroutine_handle<> flow)
{
    std::lock_guard lock(_mutex);
    _flows.push_back(flow);
    // Three posts before a drain give sizes 1, 2 and 3, but just the first sends an event.
    if (_flows.size() == 1)
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void CallerMailbox::Retire()
{
    std::lock_guard lock(_mutex);
    deleteLater();
}

bool CallerMailbox::event(QEvent* e)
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

void CallerMailbox::Drain()
{
    std::deque<std::coroutine_handle<>> ready;
    {
        std::lock_guard lock(_mutex);
        ready.swap(_flows);
    }
    // Resumed with the mutex free, as a flow may post here again; that post finds the queue empty
    // and sends a new event.
    for (auto flow : ready)
        flow.resume();
}

} // namespace Kestrova::Cloud::Services::Private
