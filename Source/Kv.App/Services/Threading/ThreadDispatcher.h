#pragma once

#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include <QPointer>

#include <memory>

class QObject;
class QThread;

namespace Kestrova::Services::Threading {

namespace Detail {
class PostTarget;
}

// The process's thread dispatcher over Qt's event queue of the main UI
// thread: UI work is an event posted at Qt::LowEventPriority, normal or
// Qt::HighEventPriority; pool work runs on the project's thread pool.
// Work posted once the dispatcher object (or the application) is gone
// never runs: its task ends cancelled (OperationCanceledException).
class ThreadDispatcher final : public Shared::Services::Threading::IThreadDispatcher
{
public:
    using UIPriority = Shared::Services::Threading::UIPriority;
    using ManualResetEvent = Shared::Services::Threading::ManualResetEvent;
    template <typename T = void>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    // dispatcher: an object of the UI thread whose lifetime the queue
    // follows; call on that thread. Null: the calling thread is the UI
    // thread and the queue lives as long as the application object.
    explicit ThreadDispatcher(QObject* dispatcher = nullptr);
    ~ThreadDispatcher() override;

    using IThreadDispatcher::FireInBackgroundAndForget;
    using IThreadDispatcher::FireOnUIAndForget;
    using IThreadDispatcher::RunInBackgroundAsync;
    using IThreadDispatcher::RunOnUIAsync;

    SharedTask<> RunOnUIAsync(AsyncAction asyncFunction, UIPriority priority = UIPriority::Normal,
                              bool allowImmediateExecution = true) override;
    SharedTask<> RunOnUIAsync(Action action, UIPriority priority = UIPriority::Normal,
                              bool allowImmediateExecution = true) override;
    SharedTask<> RunInBackgroundAsync(AsyncAction asyncFunction, bool allowImmediateExecution = false) override;
    SharedTask<> RunInBackgroundAsync(Action action, bool allowImmediateExecution = false) override;
    void FireOnUIAndForget(AsyncAction asyncFunction, UIPriority priority = UIPriority::Normal,
                           bool allowImmediateExecution = false) override;
    void FireOnUIAndForget(Action action, UIPriority priority = UIPriority::Normal,
                           bool allowImmediateExecution = false) override;
    // Debug builds: throws InvalidOperationException instead of blocking
    // for good when a UI thread is itself blocked in ManualResetEvent::Wait.
    void FireOnUIAndBlock(ManualResetEvent& resetEvent, Action action) override;
    void FireInBackgroundAndForget(AsyncAction asyncFunction) override;
    void FireInBackgroundAndForget(Action action) override;
    bool IsOnUIThread() const override;
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override;

    // Qt's event priority for a UI priority; anything unknown is normal.
    static int ConvertPriority(UIPriority priority);

private:
    struct Failures;

    void Post(std::function<void()> run, std::function<void()> abandon, UIPriority priority) const;

    QThread* _uiThread;
    std::shared_ptr<Detail::PostTarget> _target;
    std::shared_ptr<Failures> _failures;
};

} // namespace Kestrova::Services::Threading
