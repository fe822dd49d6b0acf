/*
 * Checks the line of modal forms: one form is current, and its ending, whether by result or by
 * error, brings up the next that is still open. Each test enqueues forms, ends them through their
 * Done source, runs the posted work and then looks at Current, which is null when the line is
 * empty. Disposing the service ends the waiting forms with an error and makes it refuse later
 * ones.
 */
#include "Kv.App/Services/LegacyModalService.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Services {
namespace legacy_modal_service_test {

namespace {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// A form that stays open until the test completes Done. Cancel ends it with a runtime_error, which
// the disposal test expects to get back from the task.
class Form final : public IDialogOperation
{
public:
    SharedTask<void> Task() const override { return Done.Task(); }
    void Cancel() override { Done.TrySetException(std::make_exception_ptr(std::runtime_error("cancelled"))); }
    TaskCompletionSource<void> Done;
};

class LegacyModalServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    std::shared_ptr<Form> NewForm() { return std::make_shared<Form>(); }
    std::shared_ptr<IDialogOperation> Current() { return service.Current().Value(); }

    LegacyModalService service;
};

TEST_F(LegacyModalServiceTest, TheFrontFormShowsAndEachEndingShowsTheNext)
{
    int changes = 0;
    auto connection = service.Current().Changed.Subscribe([&](auto*, const auto&) { ++changes; });
    EXPECT_EQ(Current(), nullptr);
    auto first = NewForm();
    auto second = NewForm();
    service.Enqueue(first);
    service.Enqueue(second);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(changes, 1);

    first->Done.TrySetResult();
    // Posted work runs before each look, so the test does not depend on the service moving on
    // inside TrySetResult.
    ProcessPosted();
    EXPECT_EQ(Current(), second);
    // A failed form moves the line on like a finished one.
    second->Done.TrySetException(std::make_exception_ptr(std::runtime_error("cancelled by the form")));
    ProcessPosted();
    EXPECT_EQ(Current(), nullptr);
    // The three changes are null to first, first to second and second to null. Enqueuing the
    // second form behind the first raised none.
    EXPECT_EQ(changes, 3);
}

TEST_F(LegacyModalServiceTest, AFormThatFinishedWhileWaitingIsSkippedWhenItReachesTheFront)
{
    auto first = NewForm();
    auto finishedEarly = NewForm();
    auto third = NewForm();
    service.Enqueue(first);
    service.Enqueue(finishedEarly);
    service.Enqueue(third);
    finishedEarly->Done.TrySetResult();
    ProcessPosted();
    // The end of a form further back must not disturb the one on show.
    EXPECT_EQ(Current(), first);

    first->Done.TrySetResult();
    ProcessPosted();
    EXPECT_EQ(Current(), third);
    third->Done.TrySetResult();
    ProcessPosted();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(LegacyModalServiceTest, AFormEnqueuedFinishedNeverSticks)
{
    auto done = NewForm();
    done->Done.TrySetResult();
    service.Enqueue(done);
    ProcessPosted();
    EXPECT_EQ(Current(), nullptr);
    auto next = NewForm();
    service.Enqueue(next);
    // Shown at once, with no posted work run: the finished form no longer holds the front.
    EXPECT_EQ(Current(), next);
}

// The window went away: nobody can answer its forms, so each caller is told.
TEST_F(LegacyModalServiceTest, DisposingCancelsEveryFormInLineAndEveryLaterOne)
{
    auto shown = NewForm();
    auto waiting = NewForm();
    service.Enqueue(shown);
    service.Enqueue(waiting);
    service.Dispose();
    ProcessPosted();
    for (const auto& form : {shown, waiting}) {
        // Checked first, so that Wait is reached only for a task that has ended.
        ASSERT_TRUE(form->Done.Task().IsCompleted());
        EXPECT_THROW(Wait(form->Done.Task()), std::runtime_error);
    }
    EXPECT_EQ(Current(), nullptr);

    auto late = NewForm();
    service.Enqueue(late);
    // No posted work runs in between, so the cancel has to happen within Enqueue itself.
    EXPECT_TRUE(late->Done.Task().IsCompleted()) << "cancelled at once";
    EXPECT_EQ(Current(), nullptr);
}

} // namespace

} // namespace legacy_modal_service_test
} // namespace Kestrova::Services
