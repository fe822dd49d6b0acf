/*
 * Runs work on the UI thread or the thread pool and gives the caller a task, a blocking wait or
 * nothing. UI work travels as a Qt event to a receiver object, found through a mutex-guarded
 * target that tells posting threads whether the receiver still exists. Awaitable calls report
 * through a completion source, while fire-and-forget calls send their errors to a shared failure
 * handler. An event dropped unrun calls its abandon function, which releases whoever waits. Queued
 * lambdas capture these shared pieces and not the dispatcher, so they may outlive it.
 */
#include "Kv.App/Services/Threading/ThreadDispatcher.h"

#include "Kv.App/Services/Threading/Detail/PostedWork.h"
#include "Kv.App/Services/Threading/Detail/TaskForwarding.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeContext.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "Kv.Shared.Diagnostics/Debugging.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

namespace Kestrova::Services::Threading {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::OperationCanceledException;
using Shared::Types::Async::ResumeContext;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Detail::Forward;
using Detail::Observe;

// Held by shared_ptr and captured by the queued work, so a failure can still be reported after the
// dispatcher is gone.
struct ThreadDispatcher::Failures
{
    Shared::Types::Framework::Event<std::exception_ptr> UnhandledException;

    // Logs and raises a failure nobody awaits; never throws.
    void Handle(const std::exception_ptr& error, const QString& description) noexcept
    {
        // Rethrowing is how the type behind an exception_ptr is found. Other errors fall through
        // to the reporting below.
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            return; // how such work is stopped, not a failure
        } catch (...) {
        }
        // Logging and raising have separate try blocks, so a failing logger does not keep the
        // event from its handlers.
        try {
            Logger::AsError(description).WithException(error, true).Write();
        } catch (...) {
        }
        try {
            UnhandledException.Raise(error);
        } catch (...) {
            // A handler's own error is logged but not raised again, which could call the same
            // failing handler without end.
            try {
                Logger::Write(std::current_exception(), true, QStringLiteral("An UnhandledException handler failed"));
            } catch (...) {
            }
        }
    }
};

namespace {

const QString FireAndForgetFailure = QStringLiteral("Uncaught exception during a Fire-and-Forget operation");
const QString FireAndBlockFailure = QStringLiteral("Uncaught exception during a Fire-and-Block operation");

// Registered once during static initialization, which gives an id that clashes neither with Qt's
// own events nor with other registered ones.
const QEvent::Type DispatchEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class DispatchEvent final : public QEvent
{
public:
    DispatchEvent(std::function<void()> run, std::function<void()> abandon)
        : QEvent(DispatchEventType), Work(std::move(run), std::move(abandon))
    {
    }

    // Being a member, the work is destroyed with the event, and that is what triggers abandon when
    // Qt drops the event undelivered.
    Detail::PostedWork Work;
};

// Receives the dispatcher's events on the UI thread; clears the target
// before Qt drops the events still queued for it.
class DispatchReceiver final : public QObject
{
public:
    DispatchReceiver(std::shared_ptr<Detail::PostTarget> target, QObject* parent)
        : QObject(parent), _target(std::move(target))
    {
        // From here on other threads may post to this object. The QObject base is already built,
        // so it can take events.
        std::lock_guard lock(_target->Mutex);
        _target->Object = this;
    }

    ~DispatchReceiver() override
    {
        // Runs before the QObject base destructor, which discards the queued events. The lock is
        // released by then, so an abandon function that posts again finds a null target and does
        // not deadlock.
        std::lock_guard lock(_target->Mutex);
        _target->Object = nullptr;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != DispatchEventType)
            return QObject::event(event);
        // The cast is sound because the type id was registered for this class alone. Qt deletes
        // the event after delivery.
        static_cast<DispatchEvent*>(event)->Work.Run();
        return true;
    }

private:
    std::shared_ptr<Detail::PostTarget> _target;
};

SharedTask<void> RunActionInline(const std::function<void()>& action)
{
    TaskCompletionSource<void> source;
    try {
        action();
        source.TrySetResult();
    } catch (...) {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

SharedTask<void> RunAsyncInline(const std::function<SharedTask<void>()>& asyncFunction)
{
    TaskCompletionSource<void> source;
    try {
        // The task returned by Forward is dropped because source carries the outcome. The catch
        // covers an asyncFunction that throws before it returns a task.
        Forward(asyncFunction(), source);
    } catch (...) {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

} // namespace

ThreadDispatcher::ThreadDispatcher(QObject* dispatcher)
    : _uiThread(dispatcher ? dispatcher->thread() : QThread::currentThread()),
      _target(std::make_shared<Detail::PostTarget>()),
      _failures(std::make_shared<Failures>())
{
    // A QObject belongs to the thread that creates it, so a receiver made elsewhere would get its
    // events on the wrong thread.
    if (QThread::currentThread() != _uiThread)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("A ThreadDispatcher is made on the thread of its dispatcher object."));
    QObject* parent = dispatcher;
    // Qt requires parent and child to share a thread, so the application becomes the parent only
    // if it lives on this one. Without a parent, the receiver is left for the destructor to
    // delete.
    if (!parent && QCoreApplication::instance() && QCoreApplication::instance()->thread() == _uiThread)
        parent = QCoreApplication::instance();
    // Deleted with its parent or with this dispatcher, whichever goes first.
    new DispatchReceiver(_target, parent);
}

ThreadDispatcher::~ThreadDispatcher()
{
    QObject* receiver = nullptr;
    {
        std::lock_guard lock(_target->Mutex);
        // Null means that the parent has already deleted the receiver.
        if (!_target->Object)
            return;
        if (QThread::currentThread() != _uiThread) {
            // Called under the lock, so the UI thread cannot finish destroying the receiver
            // between the check and this call. Work queued earlier may still run before the
            // deletion is handled.
            _target->Object->deleteLater();
            return;
        }
        // Deleted after the lock is released, because the receiver's destructor takes the same
        // non-recursive mutex.
        receiver = _target->Object;
    }
    // Drops the work still queued: its awaiters end cancelled.
    delete receiver;
}

int ThreadDispatcher::ConvertPriority(UIPriority priority)
{
    // Qt delivers higher priorities first and keeps posting order among equal ones, so High work
    // can overtake Normal work posted before it.
    switch (priority) {
    case UIPriority::Low:
        return Qt::LowEventPriority;
    case UIPriority::High:
        return Qt::HighEventPriority;
    case UIPriority::Normal:
        break;
    }
    return Qt::NormalEventPriority;
}

bool ThreadDispatcher::IsOnUIThread() const
{
    return QThread::currentThread() == _uiThread;
}

const Shared::Types::Framework::Event<std::exception_ptr>& ThreadDispatcher::UnhandledException() const
{
    return _failures->UnhandledException;
}

void ThreadDispatcher::Post(std::function<void()> run, std::function<void()> abandon, UIPriority priority) const
{
    auto event = std::make_unique<DispatchEvent>(std::move(run), std::move(abandon));
    {
        // The lock is held across postEvent, otherwise the receiver could be destroyed between the
        // test and the post. postEvent takes ownership of the event, hence the release.
        std::lock_guard lock(_target->Mutex);
        if (_target->Object && QCoreApplication::instance()) {
            QCoreApplication::postEvent(_target->Object, event.release(), ConvertPriority(priority));
            return;
        }
    }
    // The event's destructor abandons the work, outside the lock.
}

SharedTask<> ThreadDispatcher::RunOnUIAsync(AsyncAction asyncFunction, UIPriority priority,
                                            bool allowImmediateExecution)
{
    // Runs at once, ahead of work already queued, and the priority has no effect.
    if (allowImmediateExecution && IsOnUIThread())
        return RunAsyncInline(asyncFunction);
    TaskCompletionSource<void> source;
    // Both lambdas copy source, and the copies complete the same task that is returned below. If
    // the event is dropped, that task ends cancelled and does not hang.
    Post(
        [asyncFunction = std::move(asyncFunction), source] {
            try {
                Forward(asyncFunction(), source);
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        },
        [source] { source.TrySetCanceled(); }, priority);
    return source.Task();
}

SharedTask<> ThreadDispatcher::RunOnUIAsync(Action action, UIPriority priority, bool allowImmediateExecution)
{
    if (allowImmediateExecution && IsOnUIThread())
        return RunActionInline(action);
    TaskCompletionSource<void> source;
    Post(
        [action = std::move(action), source] {
            try {
                action();
                source.TrySetResult();
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        },
        [source] { source.TrySetCanceled(); }, priority);
    return source.Task();
}

SharedTask<> ThreadDispatcher::RunInBackgroundAsync(AsyncAction asyncFunction, bool allowImmediateExecution)
{
    // Any thread other than the UI thread counts as background, so a pool thread does the work
    // itself without another hop.
    if (allowImmediateExecution && !IsOnUIThread())
        return RunAsyncInline(asyncFunction);
    TaskCompletionSource<void> source;
    ResumeContext::PostToThreadPool([asyncFunction = std::move(asyncFunction), source] {
        try {
            Forward(asyncFunction(), source);
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return source.Task();
}

SharedTask<> ThreadDispatcher::RunInBackgroundAsync(Action action, bool allowImmediateExecution)
{
    if (allowImmediateExecution && !IsOnUIThread())
        return RunActionInline(action);
    TaskCompletionSource<void> source;
    ResumeContext::PostToThreadPool([action = std::move(action), source] {
        try {
            action();
            source.TrySetResult();
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return source.Task();
}

void ThreadDispatcher::FireOnUIAndForget(AsyncAction asyncFunction, UIPriority priority,
                                         bool allowImmediateExecution)
{
    auto run = [asyncFunction = std::move(asyncFunction), failures = _failures] {
        const auto onFailure = [failures](std::exception_ptr error) { failures->Handle(error, FireAndForgetFailure); };
        try {
            // Observe reports a task that fails later, and the catch reports an asyncFunction that
            // throws before giving one. Both end in the same handler.
            Observe(asyncFunction(), onFailure);
        } catch (...) {
            onFailure(std::current_exception());
        }
    };
    if (allowImmediateExecution && IsOnUIThread())
        run();
    else
        Post(std::move(run), {}, priority);
}

void ThreadDispatcher::FireOnUIAndForget(Action action, UIPriority priority, bool allowImmediateExecution)
{
    auto run = [action = std::move(action), failures = _failures] {
        try {
            action();
        } catch (...) {
            failures->Handle(std::current_exception(), FireAndForgetFailure);
        }
    };
    // The abandon function passed to Post is empty, since nobody waits for this work: if the queue
    // is dropped, it disappears without a report.
    if (allowImmediateExecution && IsOnUIThread())
        run();
    else
        Post(std::move(run), {}, priority);
}

void ThreadDispatcher::FireOnUIAndBlock(ManualResetEvent& resetEvent, Action action)
{
    if (IsOnUIThread()) {
        // On this path an exception reaches the caller directly, while on the posted path it goes
        // to the failure handler and the caller just continues.
        action();
        return;
    }
    KV_DEBUG_ONLY([] {
        if (ManualResetEvent::IsUIThreadWaiting())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral(
                "FireOnUIAndBlock would never return: the UI thread is blocked waiting for another thread."));
    }());
    // Must come before Post: the work could otherwise set the event first, and the reset would
    // erase that signal and leave Wait blocked.
    resetEvent.Reset();
    // Capturing resetEvent by reference relies on the caller staying in Wait until the signal. Run
    // clears abandon before it starts the work, so just one of the two lambdas sets the event.
    Post(
        [action = std::move(action), failures = _failures, &resetEvent] {
            try {
                action();
            } catch (...) {
                // Handled here so that control goes on to Set, since an escaping error would leave
                // the caller blocked.
                failures->Handle(std::current_exception(), FireAndBlockFailure);
            }
            resetEvent.Set();
        },
        // Work that can never run releases its caller too.
        [&resetEvent] { resetEvent.Set(); }, UIPriority::High);
    resetEvent.Wait();
}

void ThreadDispatcher::FireInBackgroundAndForget(AsyncAction asyncFunction)
{
    ResumeContext::PostToThreadPool([asyncFunction = std::move(asyncFunction), failures = _failures] {
        const auto onFailure = [failures](std::exception_ptr error) { failures->Handle(error, FireAndForgetFailure); };
        try {
            Observe(asyncFunction(), onFailure);
        } catch (...) {
            onFailure(std::current_exception());
        }
    });
}

void ThreadDispatcher::FireInBackgroundAndForget(Action action)
{
    // The shared failure handler is copied into the lambda because the pool may run it after the
    // dispatcher has been destroyed.
    ResumeContext::PostToThreadPool([action = std::move(action), failures = _failures] {
        try {
            action();
        } catch (...) {
            failures->Handle(std::current_exception(), FireAndForgetFailure);
        }
    });
}

} // namespace Kestrova::Services::Threading
