/*
 * Chooses, at capture, the route by which a suspended coroutine gets back to its caller, and
 * follows it later from whichever thread has the answer. Copies of a context share one mailbox.
 */
#include "Kv.Cloud/Services/Private/CallerContext.h"

#include "Kv.Cloud/Services/Private/CallerMailbox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <deque>
#include <mutex>

namespace Kestrova::Cloud::Services::Private {

CallerContext CallerContext::Capture()
{
    CallerContext context;
    context._thread = QThread::currentThread();
    context._ui = Shared::Types::Async::ResumeContext::Capture();
    // The mailbox has to be made here, on the caller's thread: a QObject belongs to the thread
    // that creates it and gets its events there.
    if (!context._ui.IsUIThread() && QAbstractEventDispatcher::instance() != nullptr) {
        // Whichever thread lets go of it last, it is deleted on its own.
        context._mailbox =
            std::shared_ptr<CallerMailbox>(new CallerMailbox, [](CallerMailbox* mailbox) { mailbox->Retire(); });
    }
    return context;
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
