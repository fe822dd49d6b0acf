/*
 * Checks when the rating workflow starts: a trigger is made only for enough launches and an unseen
 * workflow, then fires once, from a timer or shortly after a save-as. The fixture writes the
 * settings, creates the trigger and counts workflow starts and completions. Time is virtual, so
 * the tests step hours forward without waiting, and UI work runs inline. A test must hold the
 * returned trigger for as long as it should be able to fire.
 */
#include "Kv.App/Services/InAppRating/InAppRatingTriggerService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Testing/TestingOverrides.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace Kestrova::Services {
namespace in_app_rating_trigger_service_test {

namespace {

using AppData::Settings::AppSettings;
namespace Keys = AppData::Settings::Keys;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;
using namespace std::chrono_literals;

// Runs every action at once on the calling thread, so a workflow start is counted before the call
// that caused it returns.
class InlineUIThread final : public IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override { action(); }
    Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool) override
    {
        action();
        co_return;
    }
    // The action is taken by value, so the coroutine frame keeps it alive while its task is
    // awaited.
    Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

class InAppRatingTriggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_root.isValid());
        // The current time source is shared by the process. The replaced one is kept so that
        // TearDown can put it back and later tests do not run on virtual time.
        _previous = TimeSource::SetCurrent(Time);
    }
    void TearDown() override { TimeSource::SetCurrent(_previous); }

    std::shared_ptr<InAppRatingTriggerService>
    Create(uint32_t launches, bool seen = false,
           std::shared_ptr<const AppData::Testing::TestingOverrides> overrides = nullptr)
    {
        // Both settings are written before the trigger is requested, because whether one is made
        // depends on them. The result is null when none is required, and then nothing is
        // subscribed.
        Settings->Set(Keys::TimesLaunched, launches);
        Settings->Set(Keys::HasSeenInAppRatingWorkflow, seen);
        auto trigger = InAppRatingTriggerService::CreateIfRequired(Settings, SaveAsCompleted, UIThread,
                                                                   [this] { ++Workflows; }, std::move(overrides));
        if (trigger)
            _connection.emplace(trigger->ServiceComplete.Subscribe([this](auto*) { ++Completions; }));
        return trigger;
    }
    // Moves the virtual clock, then lets Qt deliver what is already queued, so that assertions
    // after it see the effects of timers that fell due.
    void Advance(std::chrono::milliseconds by)
    {
        Time->Advance(by);
        QCoreApplication::processEvents();
    }

    // Declared before Settings, whose initialiser takes its file paths from this folder. Members
    // are destroyed in reverse order, so the folder also outlives the fixture's hold on the
    // settings.
    QTemporaryDir _root;
    std::shared_ptr<AppSettings> Settings = std::make_shared<AppSettings>(_root.filePath(QStringLiteral("l.json")),
                                                                          _root.filePath(QStringLiteral("r.json")));
    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<InlineUIThread> UIThread = std::make_shared<InlineUIThread>();
    Shared::Types::Framework::Event<> SaveAsCompleted;
    int Workflows = 0;
    int Completions = 0;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
    std::optional<Shared::Types::Framework::EventConnection> _connection;
};

TEST_F(InAppRatingTriggerTest, OnlyFrequentUsersWhoHaveNotSeenItGetATrigger)
{
    // Ten launches are one too few and eleven are enough; forty do not help once the workflow has
    // been seen.
    EXPECT_EQ(Create(10), nullptr);
    EXPECT_NE(Create(11), nullptr);
    EXPECT_EQ(Create(40, true), nullptr);
}

TEST_F(InAppRatingTriggerTest, TheTimedTriggerStartsTheWorkflowOnce)
{
    const auto trigger = Create(11);
    Advance(9min + 59s);
    EXPECT_EQ(Workflows, 0);
    Advance(1s);
    EXPECT_EQ(Workflows, 1);
    EXPECT_EQ(Completions, 1);

    // The trigger is still held here, so this shows that a completed one ignores both a save-as
    // and further time.
    SaveAsCompleted.Raise();
    Advance(1h);
    EXPECT_EQ(Workflows, 1);
    EXPECT_EQ(Completions, 1);
}

TEST_F(InAppRatingTriggerTest, ASaveAsJustBeforeTheTimerEndsStartsItOnce)
{
    const auto trigger = Create(12);
    // The save-as comes at 9 min 57.5 s and its 2.5 s delay ends at exactly 10 min, so both causes
    // fall due in the same step. The second Raise adds a repeated save-as.
    Advance(10min - 2500ms);
    SaveAsCompleted.Raise();
    SaveAsCompleted.Raise();
    Advance(2500ms);
    Advance(1h);
    EXPECT_EQ(Workflows, 1);
    EXPECT_EQ(Completions, 1);
}

TEST_F(InAppRatingTriggerTest, ASaveAsStartsItAfterTwoAndAHalfSeconds)
{
    const auto trigger = Create(11);
    SaveAsCompleted.Raise();
    Advance(2499ms);
    EXPECT_EQ(Workflows, 0);
    Advance(1ms);
    EXPECT_EQ(Workflows, 1);
    Advance(10min);
    EXPECT_EQ(Workflows, 1);
}

TEST_F(InAppRatingTriggerTest, ADroppedTriggerNeverFires)
{
    // Drops the test's only reference at once; a pending timer that kept the trigger alive would
    // raise the count within the hour.
    Create(11).reset();
    Advance(1h);
    EXPECT_EQ(Workflows, 0);
}

TEST_F(InAppRatingTriggerTest, TestingOverridesRequireTheTriggerAndSetItsDelay)
{
    struct Case
    {
        const char* Name;
        const char* Json;
        uint32_t Launches;
        bool Made;
        // When the timed trigger fires; none when only a save-as starts it.
        std::optional<std::chrono::milliseconds> Fires;
    };
    const Case cases[] = {
        {"required for a new user", R"({"InAppRating": {"TriggersRequired": true, "DelayTimeInMinutes": 1}})", 1, true, 1min},
        {"delay 0: no timed trigger", R"({"InAppRating": {"DelayTimeInMinutes": 0}})", 11, true, std::nullopt},
        {"a fraction of a minute", R"({"InAppRating": {"DelayTimeInMinutes": 0.5}})", 11, true, 30s},
        {"not required: launches still count", R"({"InAppRating": {"DelayTimeInMinutes": 1}})", 3, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fixture is shared by the cases, so the count starts again for each. The trigger of
        // the previous case was released at the end of its loop pass and cannot add to it.
        Workflows = 0;
        const auto overrides = AppData::Testing::TestingOverrides::FromJsonOrDefault(QString::fromLatin1(c.Json));
        const auto trigger = Create(c.Launches, false, overrides);
        ASSERT_EQ(trigger != nullptr, c.Made);
        if (!trigger)
            continue;
        if (c.Fires) {
            // Pins the delay to the millisecond: for half a minute, nothing at 29,999 ms and one
            // start at 30,000 ms.
            Advance(*c.Fires - 1ms);
            EXPECT_EQ(Workflows, 0);
            Advance(1ms);
            EXPECT_EQ(Workflows, 1);
        } else {
            // Two hours is far beyond the usual ten minutes, so a delay of 0 neither fires at once
            // nor falls back to the default.
            Advance(2h);
            EXPECT_EQ(Workflows, 0);
            SaveAsCompleted.Raise();
            Advance(2500ms);
            EXPECT_EQ(Workflows, 1) << "a save-as still starts it";
        }
    }
}

TEST_F(InAppRatingTriggerTest, NeedsTheCallback)
{
    // Calls the factory directly because Create always passes a callback.
    EXPECT_THROW(InAppRatingTriggerService::CreateIfRequired(Settings, SaveAsCompleted, UIThread, nullptr),
                 Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace in_app_rating_trigger_service_test
} // namespace Kestrova::Services
