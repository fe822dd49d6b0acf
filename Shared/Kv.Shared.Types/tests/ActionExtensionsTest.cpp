#include "Kv.Shared.Types/ActionExtensions.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include "Kv.Shared.Diagnostics/Exception.h"

#include "KvTesting/AsyncTestSupport.h"

#include <chrono>
#include <stdexcept>

namespace Kestrova::Shared::Types {
namespace action_extensions_test {

namespace {

using namespace std::chrono_literals;
using Async::SharedTask;

struct IoError : std::runtime_error
{
    IoError()
        : std::runtime_error("locked")
    {
    }
};

class ActionExtensionsTest : public Async::Testing::AsyncTest
{
protected:
    // Fails with IoError until call succeedOn, counting calls.
    auto Step(int succeedOn)
    {
        return [this, succeedOn]() -> SharedTask<int> {
            if (++Calls < succeedOn || succeedOn == 0)
                throw IoError();
            co_return Calls * 10;
        };
    }

    // Advances virtual time one pause at a time until the task ends.
    template <typename T>
    int Pauses(const SharedTask<T>& task, std::chrono::milliseconds pause)
    {
        int pauses = 0;
        while (!task.IsCompleted() && pauses < 100) {
            EXPECT_EQ(Time->PendingCount(), 1u);
            Time->Advance(pause);
            ++pauses;
        }
        return pauses;
    }

    int Calls = 0;
};

TEST_F(ActionExtensionsTest, SuccessAtOnceCallsOnceWithoutPause)
{
    auto attempt = ActionExtensions::Attempt<IoError, int>(Step(1));
    EXPECT_EQ(Pauses(attempt, 10ms), 0);
    EXPECT_EQ(Wait(attempt), 10);
    EXPECT_EQ(Calls, 1);
}

TEST_F(ActionExtensionsTest, SuccessOnTheThirdCallAfterTwoPauses)
{
    auto attempt = ActionExtensions::Attempt<IoError, int>(Step(3), 10, 250, true);
    EXPECT_EQ(Pauses(attempt, 250ms), 2);
    EXPECT_EQ(Wait(attempt), 30);
}

TEST_F(ActionExtensionsTest, ExhaustedRetriesYieldDefaultOrThrow)
{
    auto quiet = ActionExtensions::Attempt<IoError, int>(Step(0), 2);
    EXPECT_EQ(Pauses(quiet, 10ms), 2);
    EXPECT_EQ(Wait(quiet), 0);
    EXPECT_EQ(Calls, 3);

    Calls = 0;
    auto loud = ActionExtensions::Attempt<IoError, int>(Step(0), 2, 10, true);
    EXPECT_EQ(Pauses(loud, 10ms), 2);
    EXPECT_THROW(Wait(loud), IoError);
    EXPECT_EQ(Calls, 3);

    Calls = 0;
    auto once = ActionExtensions::Attempt<IoError, int>(Step(0), 0);
    EXPECT_EQ(Pauses(once, 10ms), 0);
    EXPECT_EQ(Calls, 1);
}

TEST_F(ActionExtensionsTest, OtherErrorsPassAtOnce)
{
    auto attempt = ActionExtensions::Attempt<std::logic_error, int>(Step(0));
    EXPECT_THROW(Wait(attempt), IoError);
    EXPECT_EQ(Calls, 1);
}

TEST_F(ActionExtensionsTest, CancelledStepRetriesOnlyWhenTheKindCoversIt)
{
    auto canceled = [this]() -> SharedTask<int> {
        ++Calls;
        throw Async::OperationCanceledException();
        co_return 0;
    };
    auto narrow = ActionExtensions::Attempt<IoError, int>(canceled);
    EXPECT_THROW(Wait(narrow), Async::OperationCanceledException);
    EXPECT_EQ(Calls, 1);

    Calls = 0;
    auto broad = ActionExtensions::Attempt<Diagnostics::Exception, int>(canceled, 1);
    EXPECT_EQ(Pauses(broad, 10ms), 1);
    EXPECT_EQ(Calls, 2);
}

} // namespace

} // namespace action_extensions_test
} // namespace Kestrova::Shared::Types
