/*
 * Runs actions on the thread of a QObject context, either inline or as a queued Qt call. Invoke
 * and both InvokeAsync overloads go through Run, which chooses between running, posting and
 * abandoning. The PostTarget shared with the context's destroyed handler tells Run, under a mutex,
 * whether there is still an object to post to. An error from a posted Invoke action goes to the
 * UnhandledException event, one from an InvokeAsync action into the returned task.
 */
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.App/Services/Threading/Detail/PostedWork.h"
#include "Kv.App/Services/Threading/Detail/TaskForwarding.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QObject>
#include <QThread>

namespace Kestrova::Services {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Threading::Detail::PostedWork;

// Shared with each posted Invoke action, so the event still exists when queued work fails after
// the service is gone.
struct UIThreadService::Failures
{
    Shared::Types::Framework::Event<std::exception_ptr> UnhandledException;

    void Raise(const std::exception_ptr& error) noexcept
    {
        try {
            UnhandledException.Raise(error);
        } catch (...) {
            // A failing handler must not reach Qt's event dispatch.
        }
    }
};

UIThreadService::UIThreadService(QObject* context)
    : _context(context), _target(std::make_shared<Threading::Detail::PostTarget>()),
      _failures(std::make_shared<Failures>())
{
    if (!context)
        return;
    _thread = context->thread();
    _target->Object = context;
    // Direct: cleared on the destroying thread before Qt drops the queue.
    _destroyed = QObject::connect(context, &QObject::destroyed, [target = _target] {
        std::lock_guard lock(target->Mutex);
        target->Object = nullptr;
    });
}

UIThreadService::~UIThreadService()
{
    QObject::disconnect(_destroyed);
}

QObject* UIThreadService::SynchronizationContext() const
{
    return _context.data();
}

bool UIThreadService::IsUIThread() const
{
    // Without a context _thread is null and the answer is false on every thread, although Run then
    // works inline.
    return _thread && QThread::currentThread() == _thread;
}

const Shared::Types::Framework::Event<std::exception_ptr>& UIThreadService::UnhandledException() const
{
    return _failures->UnhandledException;
}

void UIThreadService::Run(Action run, bool ignoreCurrentThread, Action abandon)
{
    if (!_thread || (!ignoreCurrentThread && IsUIThread())) {
        run();
        return;
    }
    auto work = std::make_shared<PostedWork>(std::move(run), std::move(abandon));
    {
        // The destroyed handler clears Object under the same mutex. A post is therefore either
        // queued before the context goes or finds null here; it never uses a pointer that is being
        // cleared.
        std::lock_guard lock(_target->Mutex);
        if (_target->Object) {
            QMetaObject::invokeMethod(_target->Object, [work = std::move(work)] { work->Run(); }, Qt::QueuedConnection);
            return;
        }
    }
    // work's last owner goes here, outside the lock, and abandons it.
}

void UIThreadService::Invoke(Action action, bool ignoreCurrentThread)
{
    if (!action)
        return;
    // Run inline, the action's error reaches the caller; posted, it is raised.
    if (!_thread || (!ignoreCurrentThread && IsUIThread())) {
        action();
        return;
    }
    Run(
        [action = std::move(action), failures = _failures] {
            try {
                action();
            } catch (...) {
                failures->Raise(std::current_exception());
            }
        },
        ignoreCurrentThread, {});
}

SharedTask<void> UIThreadService::InvokeAsync(Action action, bool ignoreCurrentThread)
{
    // Checked before anything is posted, so a null action fails at the call and not through the
    // task.
    Shared::Diagnostics::Guard::IsNotNull(action, "action");
    TaskCompletionSource<void> source;
    Run(
        [action = std::move(action), source] {
            try {
                action();
                source.TrySetResult();
            } catch (...) {
                // Unlike Invoke, an inline run also puts the action's error into the task, so the
                // caller has one place to look.
                source.TrySetException(std::current_exception());
            }
        },
        ignoreCurrentThread, [source] { source.TrySetCanceled(); });
    return source.Task();
}

SharedTask<void> UIThreadService::InvokeAsync(AsyncAction action, bool ignoreCurrentThread)
{
    Shared::Diagnostics::Guard::IsNotNull(action, "action");
    TaskCompletionSource<void> source;
    Run(
        [action = std::move(action), source] {
            try {
                // The action can throw before it returns a task; the catch turns that into a
                // failed task too.
                Threading::Detail::Forward(action(), source);
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        },
        ignoreCurrentThread, [source] { source.TrySetCanceled(); });
    return source.Task();
}

} // namespace Kestrova::Services
