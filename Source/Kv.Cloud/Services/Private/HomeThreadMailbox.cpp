#include "Kv.Cloud/Services/Private/HomeThreadMailbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace Kestrova::Cloud::Services::Private {

bool HomeThreadMailbox::IsHomeThread() const
{
    return QThread::currentThread() == thread();
}

void HomeThreadMailbox::Post(std::function<void()> work)
{
    std::lock_guard lock(_mutex);
    _work.push_back(std::move(work));
    // One wake-up for all the work queued before it runs.
    if (_work.size() == 1)
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

// Any event drains the mailbox. The wake-up, made on the posting thread and
// handed over inside Qt, is never read here, only passed on.
bool HomeThreadMailbox::event(QEvent* event)
{
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(_mutex);
        ready.swap(_work);
    }
    for (auto& work : ready)
        work();
    return QObject::event(event);
}

} // namespace Kestrova::Cloud::Services::Private
