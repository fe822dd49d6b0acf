/*
 * Drives a small view model through load, unload and dispose, and compares the order of its hooks
 * and IsLoaded notifications with the expected log. The view model's hooks all pass through one
 * coroutine that logs, optionally waits at a gate and optionally throws, so a test sets Failing or
 * LoadGate before the call it wants to disturb. The fixture holds a fresh model for each test and
 * turns a failed task into its message.
 */
#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"

#include "Kv.App/Framework/Views/Enums.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/AsyncTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace Kestrova::Framework::ViewModel {
namespace {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// Logs its hooks ("+" while loaded) and its IsLoaded notifications.
class OptionsViewModel final : public ViewModelBaseLight
{
public:
    OptionsViewModel()
    {
        // IsLoaded is read when the notification arrives, so the entry shows the value the
        // subscriber sees, not merely that the property changed.
        _changes = PropertyChanged.Subscribe([this](const QString& name) {
            Log.append(name + u'=' + (IsLoaded() ? QStringLiteral("true") : QStringLiteral("false")));
        });
    }

    int Id() const override { return static_cast<int>(Views::ViewType::DocumentOptions); }

    using ViewModelBaseLight::ActivationCount;
    using ViewModelBaseLight::IsLoaded;

    QStringList Log;
    std::set<QString> Failing;
    std::optional<TaskCompletionSource<void>> LoadGate;

protected:
    SharedTask<void> OnLoaded() override
    {
        // The gate is looked up when the hook runs, so it has to be set before Load is called.
        if (LoadGate)
            return Hook("OnLoaded", LoadGate->Task());
        return Hook("OnLoaded");
    }
    SharedTask<void> OnUnloaded() override { return Hook("OnUnloaded"); }
    SharedTask<void> OnDispose() override { return Hook("OnDispose"); }

private:
    // The name and the gate are taken by value because the coroutine may suspend, and its frame
    // then needs copies of its own.
    SharedTask<void> Hook(QString hook, std::optional<SharedTask<void>> gate = std::nullopt)
    {
        // Logged before the wait and the failure, so a hook that is held up or throws still leaves
        // its entry.
        Log.append(hook + (IsLoaded() ? QStringLiteral("+") : QString()));
        if (gate) {
            auto waiting = *gate;
            co_await std::move(waiting);
        }
        if (Failing.contains(hook))
            throw Shared::Diagnostics::InvalidOperationException(hook + QStringLiteral(" failed"));
    }

    Shared::Types::Framework::EventConnection _changes;
};

class ViewModelBaseLightTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    OptionsViewModel Model;

    // Gives the message of the failure, or an empty string when the task succeeds. Exceptions of
    // other types pass through and fail the test.
    static QString FailureOf(const SharedTask<void>& task)
    {
        try {
            Wait(task);
        } catch (const Shared::Diagnostics::Exception& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(ViewModelBaseLightTest, LoadTwiceRunsOnLoadedOnce)
{
    Wait(Model.Load());
    Wait(Model.Load());
    EXPECT_EQ(Model.Log, QStringList({"IsLoaded=true", "OnLoaded+"}));
    EXPECT_EQ(Model.ActivationCount(), 1);
}

TEST_F(ViewModelBaseLightTest, EveryLoadRunsOnLoaded)
{
    Wait(Model.Load());
    Wait(Model.Unload());
    Wait(Model.Load());
    // A plain unload lowers IsLoaded before its hook, so OnUnloaded is logged without the plus.
    EXPECT_EQ(Model.Log, QStringList({"IsLoaded=true", "OnLoaded+", "IsLoaded=false", "OnUnloaded", "IsLoaded=true",
                                      "OnLoaded+"}));
    EXPECT_EQ(Model.ActivationCount(), 2);
}

TEST_F(ViewModelBaseLightTest, UnloadingWhenNotLoadedDoesNothing)
{
    Wait(Model.Unload());
    EXPECT_TRUE(Model.Log.isEmpty());
}

TEST_F(ViewModelBaseLightTest, DisposingALoadedViewModelUnloadsItFirst)
{
    Wait(Model.Load());
    Model.Log.clear();

    Wait(Model.DisposeAsync());
    Model.Dispose();

    // Disposal runs OnUnloaded while the model is still loaded and lowers the flag afterwards, the
    // reverse of a plain unload. The second disposal adds no entry.
    EXPECT_EQ(Model.Log, QStringList({"OnUnloaded+", "IsLoaded=false", "OnDispose"}));
}

TEST_F(ViewModelBaseLightTest, LoadingADisposedViewModelFailsWithItsClassName)
{
    Model.Dispose();
    EXPECT_EQ(FailureOf(Model.Load()), "Cannot activate a disposed view model - type:OptionsViewModel.");
    EXPECT_NO_THROW(Wait(Model.Unload()));
    EXPECT_EQ(Model.Log, QStringList({"OnDispose"}));
}

TEST_F(ViewModelBaseLightTest, AFailingHookLeavesTheEarlierStepsDone)
{
    Model.Failing = {"OnLoaded"};
    EXPECT_EQ(FailureOf(Model.Load()), "OnLoaded failed");
    // The flag and the count are set before OnLoaded runs, and its failure does not take them
    // back.
    EXPECT_TRUE(Model.IsLoaded());
    EXPECT_EQ(Model.ActivationCount(), 1);

    Model.Failing = {"OnUnloaded"};
    EXPECT_EQ(FailureOf(Model.DisposeAsync()), "OnUnloaded failed");
    // In a disposal the flag falls only after OnUnloaded, so the failing hook leaves it raised and
    // OnDispose is not reached.
    EXPECT_TRUE(Model.IsLoaded());
    EXPECT_FALSE(Model.Log.contains("OnDispose"));
    // Already disposed: nothing more runs.
    Model.Dispose();
    EXPECT_FALSE(Model.Log.contains("OnDispose"));
}

TEST_F(ViewModelBaseLightTest, OverlappingLoadsRunOneAfterTheOther)
{
    // The gate holds the first load inside OnLoaded, so the unload is requested while the load is
    // still under way.
    Model.LoadGate.emplace();
    auto first = Model.Load();
    auto unload = Model.Unload();
    // Gives the unload its chance to run; it must still be waiting for the load afterwards.
    ProcessPosted();
    EXPECT_FALSE(unload.IsCompleted());

    Model.LoadGate->TrySetResult();
    Wait(first);
    Wait(unload);
    EXPECT_EQ(Model.Log, QStringList({"IsLoaded=true", "OnLoaded+", "IsLoaded=false", "OnUnloaded"}));
}

} // namespace
} // namespace Kestrova::Framework::ViewModel
