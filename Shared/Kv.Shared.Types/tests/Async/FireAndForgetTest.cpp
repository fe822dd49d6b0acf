/*
 * Checks that the failure of a flow nobody awaits goes to the log and not to the code that started
 * or resumed it. Each test runs with a recording sink attached to the logger, ends a task by
 * success, failure or cancellation, and looks at the entries left behind.
 */
#include "Kv.Shared.Types/Async/AsyncOperation.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/RecordingLoggingService.h"

#include "KvTesting/AsyncTestSupport.h"

#include <stdexcept>

namespace Kestrova::Shared::Types::Async {
namespace fire_and_forget_test {

namespace {

using Diagnostics::Logging::Logger;
using Diagnostics::Logging::Testing::RecordingLoggingService;

class FireAndForgetTest : public Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        Logger::Attach(Sink);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse order, so the sink hears just its own test.
        Logger::Detach(Sink);
        AsyncTest::TearDown();
    }

    std::shared_ptr<RecordingLoggingService> Sink = std::make_shared<RecordingLoggingService>();
};

QCoro::Task<void> FailLater(SharedTask<void> gate)
{
    co_await gate;
    throw std::runtime_error("upload failed");
}

TEST_F(FireAndForgetTest, FailureIsLoggedWithTheCallerNeverThrown)
{
    TaskCompletionSource<void> gate;
    FireAndForget(FailLater(gate.Task()), QStringLiteral("Unable to upload"));
    EXPECT_TRUE(Sink->Entries.empty());
    // The flow resumes and throws inside this call. The exception must not travel to whoever
    // completes the gate, and the entry is there on return.
    EXPECT_NO_THROW(gate.TrySetResult());

    ASSERT_EQ(Sink->Entries.size(), 1u);
    const auto& entry = Sink->Entries[0];
    EXPECT_TRUE(entry.IsError);
    EXPECT_TRUE(entry.IsHandled);
    EXPECT_EQ(entry.OtherInfo, QStringLiteral("Unable to upload"));
    // The entry names the file that called FireAndForget, which is this one.
    EXPECT_TRUE(entry.FilePath.endsWith(QStringLiteral("FireAndForgetTest.cpp")));
}

TEST_F(FireAndForgetTest, SuccessAndCancellationLogNothing)
{
    TaskCompletionSource<void> done;
    done.TrySetResult();
    FireAndForget(done.Task());
    TaskCompletionSource<void> canceled;
    canceled.TrySetCanceled();
    FireAndForget(canceled.Task());
    EXPECT_TRUE(Sink->Entries.empty());
}

TEST_F(FireAndForgetTest, AsyncOperationLogsTheFailureItAbsorbs)
{
    AsyncOperation operation([](std::stop_token) -> SharedTask<void> {
        throw std::runtime_error("search failed");
        // Not reached, but it makes the lambda a coroutine, so the throw fails the task instead of
        // leaving the call.
        co_return;
    });
    EXPECT_TRUE(operation.Begin().IsCompletedSuccessfully());
    ASSERT_EQ(Sink->Entries.size(), 1u);
    EXPECT_TRUE(Sink->Entries[0].IsError);
}

} // namespace

} // namespace fire_and_forget_test
} // namespace Kestrova::Shared::Types::Async
