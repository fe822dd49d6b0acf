#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <coroutine>

namespace Kestrova::Cloud::Services::Private {

// Moves the awaiting flow onto the thread of a context object; a flow
// already there goes on at once. The REST client must be used on the thread
// that made it, and callers such as the poll timer run on the thread pool.
//
//   co_await ResumeOnObjectThread{_home.get()};
struct ResumeOnObjectThread
{
    QObject* Context;

    bool await_ready() const noexcept { return QThread::currentThread() == Context->thread(); }
    void await_suspend(std::coroutine_handle<> flow) const
    {
        QMetaObject::invokeMethod(Context, [flow] { flow.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

} // namespace Kestrova::Cloud::Services::Private
