/*
 * Lets coroutines wait for a drawn frame or for a later turn of the event loop. Both functions
 * hand copies of one completion source to callbacks; in NextFrame the swap, the window's
 * destruction and a timer compete, and the first to arrive ends the wait.
 */
#include "Kv.App/Platform/FrameWait.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QQuickWindow>

#include <atomic>
#include <memory>

namespace Kestrova::App::Platform {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

SharedTask<void> CompleteAfter(std::chrono::milliseconds bound, TaskCompletionSource<void> done)
{
    auto waiting = Shared::Types::Async::Delay(bound);
    co_await std::move(waiting);
    done.TrySetResult();
}

} // namespace

SharedTask<void> NextFrame(QQuickWindow* window, std::chrono::milliseconds bound)
{
    // A missing or invisible window completes at once, without waiting for the bound.
    if (!window || !window->isVisible())
        co_return;
    TaskCompletionSource<void> done;
    // Both signals come on the thread that renders, in its order: a frame
    // already past its synchronisation when the wait began does not count.
    auto synchronised = std::make_shared<std::atomic<bool>>(false);
    // Lives in the coroutine across the await; its destruction at the end disconnects the lambdas
    // tied to it.
    QObject connections;
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, &connections,
                     [synchronised] { synchronised->store(true); }, Qt::DirectConnection);
    // With a direct connection the flag is tested on the rendering thread. A queued one would run
    // later on this object's thread, when the next synchronisation might already have set the
    // flag.
    QObject::connect(window, &QQuickWindow::frameSwapped, &connections, [synchronised, done] {
        if (synchronised->load())
            done.TrySetResult();
    }, Qt::DirectConnection);
    QObject::connect(window, &QObject::destroyed, &connections, [done] { done.TrySetResult(); });
    Shared::Types::Async::FireAndForget(CompleteAfter(bound, done), QStringLiteral("Unable to bound a frame wait"));
    // Asked for only after the connections exist, so the frame it brings cannot be missed.
    window->update();
    co_await done.Task();
}

SharedTask<void> NextEventLoopTurn()
{
    TaskCompletionSource<void> done;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [done] { done.TrySetResult(); }, Qt::QueuedConnection);
    return done.Task();
}

} // namespace Kestrova::App::Platform
