#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace Kestrova::Shared::Types::Async::Testing {

// The test thread is a UI thread, and timers run in virtual time.
class AsyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Diagnostics::UIThreadRegistry::Register();
        _previousTime = TimeSource::SetCurrent(Time);
    }

    void TearDown() override
    {
        TimeSource::SetCurrent(_previousTime == TimeSource::System() ? nullptr : _previousTime);
        Diagnostics::UIThreadRegistry::Unregister();
    }

    // Runs the flows posted back to this thread.
    static void ProcessPosted() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    // Runs this thread's events until the condition holds or the time is up;
    // a plain loop, so it also serves as the loop nested in a queued call.
    static bool WaitUntil(const std::function<bool()>& condition, int milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }

    template <typename T>
    static QCoro::Task<T> AsTask(SharedTask<T> task)
    {
        co_return co_await task;
    }

    // Awaits on a nested event loop, rethrowing the task's error.
    template <typename T>
    static T Wait(SharedTask<T> task)
    {
        return Kestrova::Testing::WaitFor(AsTask(std::move(task)));
    }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();

private:
    std::shared_ptr<ITimeSource> _previousTime;
};

} // namespace Kestrova::Shared::Types::Async::Testing
