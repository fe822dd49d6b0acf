/*
 * Checks how the UI-thread service hands work to the thread of a QObject context: posted by
 * default, run at once on request or without a context, with values, errors and cancellation
 * reported through the returned task. The fixture's context lives on the test's thread, so that
 * thread plays the UI thread and posted work waits until the test processes events. The last test
 * covers coroutines that move themselves there with ResumeOnUIThread.
 */
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/ResumeOnUIThread.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/AsyncTestSupport.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace Kestrova::Services {
namespace ui_thread_service_test {

namespace {

using Shared::Types::Async::OperationCanceledException;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

class UIThreadServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        // Notes both how often the event is raised and on which thread, so that tests can check
        // that an error is raised once, or not at all.
        unhandled = service.UnhandledException().Subscribe([this](std::exception_ptr) {
            ++raised;
            raisedOnUI = std::this_thread::get_id() == ui;
        });
    }

    // Declared before the service that takes its address, and so destroyed after it.
    QObject context;
    UIThreadService service{&context};
    const std::thread::id ui = std::this_thread::get_id();
    int raised = 0;
    bool raisedOnUI = false;
    // Declared last, so it is destroyed before the service and the counters its handler writes.
    Shared::Types::Framework::EventConnection unhandled;
};

TEST_F(UIThreadServiceTest, InvokePostsUnlessToldOtherwise)
{
    struct Case
    {
        const char* Name;
        std::function<void(UIThreadService&, std::function<void()>)> Call;
        // False means that the action must still be waiting when the call returns and run during
        // ProcessPosted.
        bool RunsBeforeReturn;
    };
    // Passing false as the second argument lets a caller already on the UI thread run the action
    // at once; the asynchronous form then returns a task that is already completed.
    const Case cases[] = {
        {"Invoke default", [](auto& s, auto a) { s.Invoke(std::move(a)); }, false},
        {"Invoke here", [](auto& s, auto a) { s.Invoke(std::move(a), false); }, true},
        {"InvokeAsync default", [](auto& s, auto a) { s.InvokeAsync(std::move(a)); }, false},
        {"InvokeAsync here", [](auto& s, auto a) { EXPECT_TRUE(s.InvokeAsync(std::move(a), false).IsCompleted()); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool ran = false;
        c.Call(service, [&] { ran = true; });
        EXPECT_EQ(ran, c.RunsBeforeReturn);
        ProcessPosted();
        EXPECT_TRUE(ran);
    }
    EXPECT_TRUE(service.IsUIThread());
    EXPECT_EQ(service.SynchronizationContext(), &context);
}

TEST_F(UIThreadServiceTest, WithoutAContextEverythingRunsInlineOnTheCaller)
{
    UIThreadService none(nullptr);
    bool ran = false;
    none.Invoke([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Wait(none.InvokeAsync([] { return 3; })), 3);
    // Without a context no thread counts as the UI thread, not even the test's own.
    EXPECT_FALSE(none.IsUIThread());
    bool onCaller = false;
    // Run from a second thread, inline must mean that thread. The join completes the write to the
    // flag before it is read.
    std::thread([&] {
        const auto caller = std::this_thread::get_id();
        none.Invoke([&] { onCaller = std::this_thread::get_id() == caller; });
    }).join();
    EXPECT_TRUE(onCaller);
    // Nothing is posted, so the exception passes straight through to the caller.
    EXPECT_THROW(none.Invoke([] { throw std::runtime_error("inline"); }), std::runtime_error);
}

TEST_F(UIThreadServiceTest, InvokeAsyncHandsErrorsToTheAwaiterAndRaisesNothing)
{
    EXPECT_THROW(Wait(service.InvokeAsync([] { throw std::runtime_error("broken"); })), std::runtime_error);
    // This lambda is no coroutine: it throws before it has a task to return, and the error must
    // still arrive through the outer task.
    EXPECT_THROW(Wait(service.InvokeAsync([]() -> SharedTask<void> { throw std::runtime_error("broken"); })),
                 std::runtime_error);
    EXPECT_THROW(Wait(service.InvokeAsync([]() -> int { throw std::runtime_error("broken"); })), std::runtime_error);
    EXPECT_EQ(raised, 0);
}

// A plain Invoke returns nothing that could be awaited, so its error goes to the event instead,
// and only when the posted action runs: 0 before processing, 1 after.
TEST_F(UIThreadServiceTest, APostedInvokeThatThrowsRaisesUnhandledExceptionOnceOnTheUIThread)
{
    service.Invoke([] { throw std::runtime_error("broken"); });
    EXPECT_EQ(raised, 0);
    ProcessPosted();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(raisedOnUI);
}

TEST_F(UIThreadServiceTest, NullWorkItemsAreNamed)
{
    // An empty action is ignored here, whereas the InvokeAsync forms below refuse theirs with an
    // exception.
    EXPECT_NO_THROW(service.Invoke(nullptr));
    const auto nameOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QStringLiteral("no error");
    };
    // Each empty std::function selects a different overload. Those without a value name their
    // parameter action, those with one name it function.
    EXPECT_EQ(nameOf([&] { service.InvokeAsync(std::function<void()>()); }), "action");
    EXPECT_EQ(nameOf([&] { service.InvokeAsync(std::function<SharedTask<void>()>()); }), "action");
    EXPECT_EQ(nameOf([&] { service.InvokeAsync(std::function<int()>()); }), "function");
    EXPECT_EQ(nameOf([&] { service.InvokeAsync(std::function<SharedTask<int>()>()); }), "function");
}

TEST_F(UIThreadServiceTest, ValuesComeBackFromEveryForm)
{
    TaskCompletionSource<int> later;
    auto asyncValue = service.InvokeAsync([later] { return later.Task(); });
    // The inner result is set before the posted lambda has run, so the outer task must pick up a
    // task that is already finished.
    later.TrySetResult(7);
    EXPECT_EQ(Wait(asyncValue), 7);
    EXPECT_EQ(Wait(service.InvokeAsync([] { return QStringLiteral("text"); })), "text");
}

TEST_F(UIThreadServiceTest, WorkFromAnotherThreadRunsOnTheContextsThread)
{
    std::thread::id ranOn;
    SharedTask<void> task;
    // Joining first makes sure the task has been assigned before it is waited for.
    std::thread([&] { task = service.InvokeAsync([&] { ranOn = std::this_thread::get_id(); }); }).join();
    Wait(task);
    EXPECT_EQ(ranOn, ui);
}

TEST_F(UIThreadServiceTest, WorkPostedOnceTheContextIsGoneEndsCancelled)
{
    auto* window = new QObject();
    UIThreadService windowService(window);
    bool ran = false;
    const auto queued = windowService.InvokeAsync([&] { ran = true; });
    // Deleting the context drops the queued action and ends its task as cancelled, so an awaiter
    // is not left waiting.
    delete window;
    EXPECT_TRUE(queued.IsCanceled());
    EXPECT_THROW(Wait(windowService.InvokeAsync([] { return 1; })), OperationCanceledException);
    // With no task to cancel, this action is simply dropped.
    windowService.Invoke([&] { ran = true; });
    ProcessPosted();
    EXPECT_FALSE(ran);
}

TEST_F(UIThreadServiceTest, AFlowMovedOntoTheUIThreadGoesOnThereFromAPoolThreadAndAtOnceFromItself)
{
    std::atomic<bool> moved = false;
    std::thread::id movedOn;
    // Named: a coroutine's captures live in the lambda, not in its frame.
    auto fromPool = [&]() -> SharedTask<void> {
        co_await Shared::Types::Async::ResumeOnThreadPool();
        co_await ResumeOnUIThread(service);
        movedOn = std::this_thread::get_id();
        // Set after movedOn: the atomic write makes the thread id visible to whoever sees true.
        moved = true;
    };
    auto movingFromPool = fromPool();
    ASSERT_TRUE(WaitUntil([&] { return moved.load(); }, 10000));
    EXPECT_EQ(movedOn, ui);

    bool wentOn = false;
    auto fromUI = [&]() -> SharedTask<void> {
        co_await ResumeOnUIThread(service);
        wentOn = true;
    };
    auto goingOn = fromUI();
    // No events were processed since the call, so the flag shows that awaiting from the UI thread
    // did not suspend.
    EXPECT_TRUE(wentOn);
}

} // namespace

} // namespace ui_thread_service_test
} // namespace Kestrova::Services
