/*
 * Checks where and when a thread dispatcher runs work, and where the errors of that work end up.
 * The test thread plays the UI thread, so queued UI work runs only while a test pumps its events
 * through Wait, ProcessPosted or OnOtherThread. Awaited calls hand their error to the awaiter,
 * whereas fire-and-forget calls log it and raise an event, which the fixture observes through a
 * recording sink and a counter. The blocking calls are tried from a worker thread, from the UI
 * thread itself, and after the target object is gone.
 */
#include "Kv.App/Services/Threading/ThreadDispatcher.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Kestrova::Shared::Services::Threading {

// Reads the flag under the event's own mutex, so a test can look at the state without waiting on
// it or changing it.
struct ManualResetEventTestAccess
{
    static bool IsSet(const ManualResetEvent& event)
    {
        std::lock_guard lock(event._mutex);
        return event._set;
    }
};

} // namespace Kestrova::Shared::Services::Threading

namespace Kestrova::Services::Threading {
namespace thread_dispatcher_test {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Services::Threading::ManualResetEvent;
using Shared::Services::Threading::UIPriority;
using Shared::Types::Async::OperationCanceledException;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

class ThreadDispatcherTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        // The logger is reached through static calls, so the sink is attached for each test and
        // detached again in TearDown, which keeps one test's entries out of the next.
        Logger::Attach(sink);
        unhandled = dispatcher.UnhandledException().Subscribe([this](std::exception_ptr) { ++raised; });
    }

    void TearDown() override
    {
        Logger::Detach(sink);
        AsyncTest::TearDown();
    }

    // Runs work on a thread of its own while this (UI) thread serves its queue.
    void OnOtherThread(const std::function<void()>& work)
    {
        // Joining at once would deadlock when the work blocks on something this thread must run,
        // so events are pumped until the work has returned. The flag is set only after that, which
        // makes the join short. The work must not throw, because an exception leaving a
        // std::thread ends the process.
        std::atomic<bool> done = false;
        std::thread thread([&] {
            work();
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        thread.join();
        // Serves whatever the work posted just before it finished.
        ProcessPosted();
    }

    // Counts only error entries whose description matches exactly, so the wording for
    // Fire-and-Forget and for Fire-and-Block is told apart.
    int FireAndForgetEntries(const QString& description) const
    {
        int count = 0;
        for (const auto& entry : sink->Entries)
            count += entry.IsError && entry.OtherInfo == description ? 1 : 0;
        return count;
    }

    std::shared_ptr<RecordingLoggingService> sink = std::make_shared<RecordingLoggingService>();
    // Made without an object, so it takes the thread that constructs the fixture as its UI thread.
    ThreadDispatcher dispatcher;
    // Atomic, so that a raise from a pool thread can be counted while the test thread reads it.
    std::atomic<int> raised = 0;
    // Declared after the dispatcher and the counter, so it is destroyed before both.
    Shared::Types::Framework::EventConnection unhandled;
};

// The two families have opposite defaults: RunOnUIAsync runs inline when already on the UI thread,
// while FireOnUIAndForget queues unless told to run immediately.
TEST_F(ThreadDispatcherTest, WhatRunsInlineOnTheUIThreadFollowsEachFamilysDefault)
{
    struct Case
    {
        const char* Name;
        std::function<SharedTask<void>(ThreadDispatcher&, std::function<void()>)> Start;
        bool RunsBeforeReturn;
    };
    const Case cases[] = {
        {"RunOnUIAsync default", [](auto& d, auto a) { return d.RunOnUIAsync(std::move(a)); }, true},
        {"RunOnUIAsync not immediate",
         [](auto& d, auto a) { return d.RunOnUIAsync(std::move(a), UIPriority::Normal, false); }, false},
        {"FireOnUIAndForget default",
         [](auto& d, auto a) {
             d.FireOnUIAndForget(std::move(a));
             // Fire-and-forget calls give no task, so an empty one is returned and the loop below
             // skips the completion checks for it.
             return SharedTask<void>();
         },
         false},
        {"FireOnUIAndForget immediate",
         [](auto& d, auto a) {
             d.FireOnUIAndForget(std::move(a), UIPriority::Normal, true);
             return SharedTask<void>();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool ran = false;
        const auto task = c.Start(dispatcher, [&] { ran = true; });
        EXPECT_EQ(ran, c.RunsBeforeReturn);
        if (task.IsValid()) {
            EXPECT_EQ(task.IsCompleted(), c.RunsBeforeReturn);
            Wait(task);
        }
        // Runs the queued cases, which have no other way to finish before the last check.
        ProcessPosted();
        EXPECT_TRUE(ran);
    }
}

TEST_F(ThreadDispatcherTest, BackgroundWorkLeavesTheUIThreadButStaysOnAPoolThreadWhenAllowed)
{
    const auto ui = std::this_thread::get_id();
    std::thread::id immediate;
    // Permission to run immediately applies only on a pool thread. Asked for from the UI thread,
    // the work still moves away.
    Wait(dispatcher.RunInBackgroundAsync([&] { immediate = std::this_thread::get_id(); }, true));
    EXPECT_NE(immediate, ui);

    const auto nested = Wait(dispatcher.RunInBackgroundAsync([&] {
        const auto outer = std::this_thread::get_id();
        std::thread::id inner;
        const auto task = dispatcher.RunInBackgroundAsync([&] { inner = std::this_thread::get_id(); }, true);
        // Inside the pool the same flag runs the inner work inline, so its task is complete on
        // return and both thread ids are equal.
        return task.IsCompleted() && inner == outer && !dispatcher.IsOnUIThread();
    }));
    EXPECT_TRUE(nested);
}

TEST_F(ThreadDispatcherTest, FireInBackgroundAndForgetQueuesEvenFromAPoolThread)
{
    ManualResetEvent release;
    std::atomic<bool> ran = false;
    const bool ranBeforeReturn = Wait(dispatcher.RunInBackgroundAsync([&] {
        dispatcher.FireInBackgroundAndForget([&] {
            release.Wait(); // run inline, this would never return
            ran = true;
        });
        // Read before the event is set, so the value is false even if another pool thread has
        // already started the item, which is still waiting at that point.
        const bool early = ran;
        release.Set();
        return early;
    }));
    EXPECT_FALSE(ranBeforeReturn);
    Wait(dispatcher.RunInBackgroundAsync([] {}));
}

TEST_F(ThreadDispatcherTest, HighPriorityOvertakesQueuedWorkAndUnknownPrioritiesAreNormal)
{
    QStringList order;
    const auto post = [&](const char* name, UIPriority priority) {
        // The list is captured by reference, which holds because ProcessPosted empties the queue
        // before the test returns.
        dispatcher.FireOnUIAndForget([&order, name] { order.append(QString::fromLatin1(name)); }, priority);
    };
    post("normal 1", UIPriority::Normal);
    post("low", UIPriority::Low);
    post("normal 2", UIPriority::Normal);
    // The value 7 is no named priority and is treated as Normal. It therefore runs after "normal
    // 2", in posting order, and still ahead of "low".
    post("unknown", static_cast<UIPriority>(7));
    post("high", UIPriority::High);
    ProcessPosted();
    EXPECT_EQ(order, (QStringList{"high", "normal 1", "normal 2", "unknown", "low"}));
    EXPECT_EQ(ThreadDispatcher::ConvertPriority(static_cast<UIPriority>(-3)), Qt::NormalEventPriority);
}

TEST_F(ThreadDispatcherTest, ErrorsAndValuesReachTheAwaiter)
{
    const auto fail = []() -> int { throw std::runtime_error("broken"); };
    // Declared to return a task but throws before there is one, so the dispatcher has to turn the
    // exception into a failed task itself.
    const auto failAsync = []() -> SharedTask<void> { throw std::runtime_error("broken"); };
    EXPECT_THROW(Wait(dispatcher.RunOnUIAsync(fail)), std::runtime_error);
    EXPECT_THROW(Wait(dispatcher.RunOnUIAsync(fail, UIPriority::High, false)), std::runtime_error);
    EXPECT_THROW(Wait(dispatcher.RunInBackgroundAsync(fail)), std::runtime_error);
    EXPECT_THROW(Wait(dispatcher.RunOnUIAsync(failAsync, UIPriority::Normal, false)), std::runtime_error);
    EXPECT_THROW(Wait(dispatcher.RunInBackgroundAsync(failAsync)), std::runtime_error);

    EXPECT_EQ(Wait(dispatcher.RunOnUIAsync([] { return 42; }, UIPriority::Low, false)), 42);
    TaskCompletionSource<QString> later;
    // The work returns a task of its own, and the outer task finishes only once that one does. The
    // awaiter gets the string rather than a nested task.
    auto background = dispatcher.RunInBackgroundAsync([later] { return later.Task(); });
    later.TrySetResult(QStringLiteral("done"));
    EXPECT_EQ(Wait(background), "done");
    // An error delivered to an awaiter is neither logged nor raised as unhandled.
    EXPECT_TRUE(sink->Entries.empty());
    EXPECT_EQ(raised, 0);
}

// Each case must not throw at the caller, and must then produce exactly one log entry and one
// raise. An empty std::function counts as a failing item too.
TEST_F(ThreadDispatcherTest, AFailingFireAndForgetItemIsLoggedAndRaisedOnce)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Fire;
    };
    const Case cases[] = {
        {"UI action", [&] { dispatcher.FireOnUIAndForget([] { throw std::runtime_error("ui"); }); }},
        {"UI asynchronous",
         [&] { dispatcher.FireOnUIAndForget([]() -> SharedTask<void> { throw std::runtime_error("ui"); }); }},
        {"pool action", [&] { dispatcher.FireInBackgroundAndForget([] { throw std::runtime_error("pool"); }); }},
        {"null action", [&] { dispatcher.FireOnUIAndForget(std::function<void()>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both records are cleared for each case, so the counts of one belong to that case alone.
        sink->Entries.clear();
        raised = 0;
        EXPECT_NO_THROW(c.Fire());
        Wait(dispatcher.RunInBackgroundAsync([] {}));
        // The failure surfaces after the call has returned, so the queue is pumped until the raise
        // is seen.
        while (raised == 0)
            ProcessPosted();
        EXPECT_EQ(FireAndForgetEntries("Uncaught exception during a Fire-and-Forget operation"), 1);
        EXPECT_EQ(sink->Entries.size(), 1u);
        EXPECT_TRUE(sink->Entries.front().IsHandled);
        EXPECT_EQ(raised, 1);
    }
}

// The action throws on the UI thread while the worker is blocked. The event has to be set all the
// same, or the worker would never return and OnOtherThread would never end.
TEST_F(ThreadDispatcherTest, FireOnUIAndBlockRunsOnTheUIThreadAndReleasesItsCallerWhenTheActionThrows)
{
    const auto ui = std::this_thread::get_id();
    ManualResetEvent resetEvent(true);
    std::thread::id ranOn;
    bool returned = false;
    OnOtherThread([&] {
        dispatcher.FireOnUIAndBlock(resetEvent, [&] {
            ranOn = std::this_thread::get_id();
            throw std::runtime_error("broken");
        });
        returned = true;
    });
    // The join inside OnOtherThread orders the worker's writes before these reads, so plain
    // variables are enough.
    EXPECT_TRUE(returned);
    EXPECT_EQ(ranOn, ui);
    EXPECT_TRUE(Shared::Services::Threading::ManualResetEventTestAccess::IsSet(resetEvent));
    EXPECT_EQ(FireAndForgetEntries("Uncaught exception during a Fire-and-Block operation"), 1);
    EXPECT_EQ(raised, 1);
}

// Called on the UI thread, the action runs inline and its exception goes straight to the caller.
// Nothing is raised, and the event stays unset.
TEST_F(ThreadDispatcherTest, FireOnUIAndBlockOnTheUIThreadRunsInlineAndLetsTheErrorOut)
{
    ManualResetEvent resetEvent;
    EXPECT_THROW(dispatcher.FireOnUIAndBlock(resetEvent, [] { throw std::runtime_error("broken"); }),
                 std::runtime_error);
    EXPECT_FALSE(Shared::Services::Threading::ManualResetEventTestAccess::IsSet(resetEvent));
    EXPECT_EQ(raised, 0);
}

TEST_F(ThreadDispatcherTest, WorkPostedOnceTheDispatcherObjectIsGoneEndsCancelled)
{
    auto* window = new QObject();
    ThreadDispatcher windowDispatcher(window);
    bool ran = false;
    // Queued rather than immediate, so the work is still pending when its object is deleted on the
    // next line.
    const auto queued = windowDispatcher.RunOnUIAsync([&] { ran = true; }, UIPriority::Normal, false);
    delete window;
    EXPECT_TRUE(queued.IsCanceled());
    EXPECT_THROW(Wait(windowDispatcher.RunOnUIAsync([] { return 1; }, UIPriority::High, false)),
                 OperationCanceledException);
    ManualResetEvent resetEvent;
    // With the target gone the action cannot run, yet the call must still return. A caller left
    // blocked would keep OnOtherThread pumping forever.
    OnOtherThread([&] { windowDispatcher.FireOnUIAndBlock(resetEvent, [&] { ran = true; }); });
    EXPECT_FALSE(ran);
    EXPECT_EQ(raised, 0);
}

TEST_F(ThreadDispatcherTest, ADispatcherWithoutAnObjectServesTheThreadItWasMadeOn)
{
    EXPECT_TRUE(dispatcher.IsOnUIThread());
    EXPECT_FALSE(Wait(dispatcher.RunInBackgroundAsync([&] { return dispatcher.IsOnUIThread(); })));
}

#ifndef NDEBUG
// Sets up a deadlock on purpose: the UI thread waits on one event while a worker asks it to run an
// action and blocks on another. The dispatcher has to throw instead of waiting.
TEST_F(ThreadDispatcherTest, FireOnUIAndBlockWhileTheUIThreadWaitsIsReportedInDebugBuilds)
{
    ManualResetEvent uiWaits;
    ManualResetEvent resetEvent;
    bool reported = false;
    std::thread worker([&] {
        // Spins until the UI thread is really inside Wait, since the call made earlier could
        // simply be queued.
        while (!ManualResetEvent::IsUIThreadWaiting())
            std::this_thread::yield();
        try {
            dispatcher.FireOnUIAndBlock(resetEvent, [] {});
        } catch (const Shared::Diagnostics::InvalidOperationException&) {
            reported = true;
        }
        // Set outside the try block, so the UI thread is released whether or not the exception
        // came.
        uiWaits.Set();
    });
    uiWaits.Wait();
    worker.join();
    EXPECT_TRUE(reported);
}
#endif

} // namespace

} // namespace thread_dispatcher_test
} // namespace Kestrova::Services::Threading
