/*
 * Checks when a failure that no flow has read is reported: at the moment the last holder of the
 * failed task lets go. The fixture installs a handler that keeps the error texts and puts the
 * former handler back when it is destroyed. The tests create failed, cancelled or finished tasks,
 * drop them and compare what was heard.
 */
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/UnobservedTaskFailures.h"

#include "KvTesting/AsyncTestSupport.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrova::Shared::Types::Async {
namespace unobserved_task_failures_test {

namespace {

using Testing::AsyncTest;

// Hears the unobserved failures while it lives.
class UnobservedTaskFailuresTest : public AsyncTest
{
protected:
    UnobservedTaskFailuresTest()
    {
        // The handler captures this, so it must not stay installed beyond the fixture's life.
        former = SetUnobservedTaskFailureHandler([this](const std::exception_ptr& failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                heard.emplace_back(error.what());
            }
        });
    }
    // Runs before the members are destroyed, so the handler is gone while heard still exists.
    ~UnobservedTaskFailuresTest() override { SetUnobservedTaskFailureHandler(std::move(former)); }

    UnobservedTaskFailureHandler former;
    std::vector<std::string> heard;
};

SharedTask<int> Failing(const char* what)
{
    throw std::runtime_error(what);
    // Not reached, but it makes this a coroutine, whose task keeps the error.
    co_return 0;
}

SharedTask<void> Reading(SharedTask<int> task, bool& caught)
{
    try {
        co_await task;
    } catch (const std::runtime_error&) {
        // Awaiting the task hands over its error, and that counts as reading it.
        caught = true;
    }
}

TEST_F(UnobservedTaskFailuresTest, OnlyAFailureNoFlowReadIsReportedWhenTheTaskGoes)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
        bool reported;
    };
    bool caught = false;
    const std::vector<Case> cases{
        {"dropped", [] { auto task = Failing("dropped"); }, true},
        {"awaited", [&] { auto reading = Reading(Failing("awaited"), caught); }, false},
        {"cancelled",
         [] {
             TaskCompletionSource<int> source;
             source.TrySetCanceled();
         },
         false},
        {"succeeded",
         [] {
             TaskCompletionSource<int> source;
             source.TrySetResult(1);
         },
         false},
        {"only checked as faulted", [] {
             // IsFaulted looks at the state and not at the error, so the failure still counts as
             // unread.
             auto task = Failing("checked");
             EXPECT_TRUE(task.IsFaulted());
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share heard, so each has to start with it empty.
        heard.clear();
        c.run();
        EXPECT_EQ(heard.size(), c.reported ? 1u : 0u);
    }
    // Proves that the silent "awaited" case did receive its error.
    EXPECT_TRUE(caught);
}

TEST_F(UnobservedTaskFailuresTest, AFailureKeptByAnotherHolderIsReportedOnlyWhenTheLastLetsGo)
{
    std::optional<SharedTask<int>> kept;
    {
        auto task = Failing("kept");
        kept = task;
    }
    // The inner task is gone, but its copy still holds the same failure.
    EXPECT_TRUE(heard.empty());
    kept.reset();
    EXPECT_EQ(heard, std::vector<std::string>{"kept"});
}

TEST_F(UnobservedTaskFailuresTest, AThrowingHandlerIsDropped)
{
    SetUnobservedTaskFailureHandler([](const std::exception_ptr&) { throw std::logic_error("handler"); });
    // The task dies inside these braces, so the handler throws while a destructor runs; an
    // exception let out there would end the process.
    EXPECT_NO_THROW({ auto task = Failing("dropped"); });
}

} // namespace

} // namespace unobserved_task_failures_test
} // namespace Kestrova::Shared::Types::Async
