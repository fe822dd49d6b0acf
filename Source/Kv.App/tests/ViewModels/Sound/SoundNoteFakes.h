#pragma once

// Stand-ins around the recorder and the small sound and save dialogs: a UI
// thread that runs work at once and one that posts it from other threads,
// dialogs and a modal service that record
// what they are asked, and a capture whose every step the test completes.

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/ViewModels/Sound/ISoundRecordViewModel.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Services/RecordingDialogs.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Kestrova::Sound::Testing {

using ::Kestrova::Shared::Types::Async::SharedTask;
using ::Kestrova::Shared::Types::Async::TaskCompletionSource;

class InlineUIThread final : public ::Kestrova::Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override
    {
        return _unhandled;
    }
    void Invoke(Action action, bool) override
    {
        if (action)
            action();
    }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        ++queued;
        action();
        co_return;
    }
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override
    {
        auto running = action();
        co_await std::move(running);
    }
    int queued = 0;

private:
    ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// The application's thread as the UI thread: work asked for on another
// thread is posted there. Notes the thread of each InvokeAsync call and of
// each action run; onInvoke runs in the call, before posting.
class PostingUIThread final : public ::Kestrova::Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return QCoreApplication::instance(); }
    bool IsUIThread() const override { return QThread::currentThread() == QCoreApplication::instance()->thread(); }
    const ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override
    {
        return _unhandled;
    }
    void Invoke(Action action, bool) override
    {
        if (!action)
            return;
        if (IsUIThread())
            action();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
    }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        {
            std::lock_guard lock(mutex);
            callers.append(QThread::currentThread());
        }
        if (onInvoke)
            onInvoke();
        TaskCompletionSource<void> done;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, action = std::move(action), done] {
                {
                    std::lock_guard lock(mutex);
                    ranOn.append(QThread::currentThread());
                }
                action();
                done.TrySetResult();
            },
            Qt::QueuedConnection);
        return done.Task();
    }
    SharedTask<void> InvokeAsync(AsyncAction, bool) override { throw std::logic_error("not used"); }

    QList<QThread*> Callers()
    {
        std::lock_guard lock(mutex);
        return callers;
    }
    QList<QThread*> RanOn()
    {
        std::lock_guard lock(mutex);
        return ranOn;
    }

    std::function<void()> onInvoke;

private:
    std::mutex mutex;
    QList<QThread*> callers;
    QList<QThread*> ranOn;
    ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

using RecordingDialogs = ::Kestrova::Testing::RecordingDialogs;

// Shows one modal at a time; Close completes its wait. calls lists
// "close" for each Close, for tests that order closing among actions.
class RecordingModals final : public ::Kestrova::Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<::Kestrova::Services::Modal::IModalContent> userControl, bool) override
    {
        ++shows;
        shown = std::move(userControl);
        done = TaskCompletionSource<void>();
        if (onShown)
            onShown();
        return done.Task();
    }
    void Close() override
    {
        if (calls)
            calls->append(QStringLiteral("close"));
        ++closes;
        shown.reset();
        done.TrySetResult();
    }
    void GoBack() override {}

    std::shared_ptr<::Kestrova::Services::Modal::IModalContent> shown;
    TaskCompletionSource<void> done;
    std::function<void()> onShown;
    QStringList* calls = nullptr;
    int shows = 0;
    int closes = 0;

protected:
    std::shared_ptr<::Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return shown; }
};

// Each step waits until the test completes it.
class ScriptedCapture final : public ::Kestrova::ViewModels::Sound::IAudioRecorder
{
public:
    SharedTask<void> Initialize() override
    {
        ++initializes;
        return initialized.Task();
    }
    SharedTask<void> Start() override
    {
        ++starts;
        return started.Task();
    }
    SharedTask<void> Pause() override
    {
        ++pauses;
        co_return;
    }
    SharedTask<void> Resume() override
    {
        ++resumes;
        co_return;
    }
    SharedTask<QByteArray> Stop() override
    {
        ++stops;
        return recorded.Task();
    }
    void Release() override { ++releases; }

    TaskCompletionSource<void> initialized;
    TaskCompletionSource<void> started;
    TaskCompletionSource<QByteArray> recorded;
    int initializes = 0, starts = 0, pauses = 0, resumes = 0, stops = 0, releases = 0;
};

class ScriptedDevices final : public ::Kestrova::ViewModels::Sound::IAudioCaptureDevices
{
public:
    bool HasInputDevice() const override { return hasDevice; }
    std::shared_ptr<::Kestrova::ViewModels::Sound::IAudioRecorder> CreateRecorder() override
    {
        last = std::make_shared<ScriptedCapture>();
        ++made;
        return last;
    }
    bool hasDevice = true;
    std::shared_ptr<ScriptedCapture> last;
    int made = 0;
};

} // namespace Kestrova::Sound::Testing
