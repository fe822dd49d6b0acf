/*
 * Takes view models through activation, deactivation and disposal, and checks the order of their
 * hooks, the state left by failures and how dependents follow their owner. The models of a test
 * write into one journal, Log, so the order across objects can be compared as a single list. The
 * operations return tasks. Wait sees one through to its end, while ProcessPosted only lets pending
 * work run, so that a step held back by a gate can be observed unfinished.
 */
#include "Kv.Shared.Foundation/ViewModelBase.h"

#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/RecordingLoggingService.h"
#include "TestViewModels.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace view_model_base_test {

namespace {

using Diagnostics::InvalidOperationException;
using Testing::Journal;
using Testing::TestPart;
using Testing::TestViewModel;
using Types::Async::SharedTask;

class ViewModelBaseTest : public Types::Async::Testing::AsyncTest
{
protected:
    Journal Log = std::make_shared<QStringList>();

    std::shared_ptr<TestViewModel> Make(const QString& name, int id = 0)
    {
        return std::make_shared<TestViewModel>(name, Log, id);
    }

    // The message of the operation's failure, empty when it succeeded.
    static QString FailureOf(const SharedTask<void>& task)
    {
        // Only the project's own exceptions become a message; anything else passes through and
        // fails the test.
        try {
            Wait(task);
        } catch (const Diagnostics::Exception& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(ViewModelBaseTest, ActivateTwiceInitialisesOnce)
{
    auto model = Make("m");
    Wait(model->Activate());
    Wait(model->Activate());

    // The flag is raised before the hooks run, hence the "+" on both. The second call adds neither
    // an entry nor a count.
    EXPECT_EQ(*Log, QStringList({"m.IsActive=true", "m.OnInitialize+", "m.OnActivate+"}));
    EXPECT_TRUE(model->IsActive());
    EXPECT_EQ(model->ActivationCount(), 1);
}

TEST_F(ViewModelBaseTest, ReactivationRunsOnActivateButNotOnInitialize)
{
    auto model = Make("m");
    Wait(model->Activate());
    Wait(model->Deactivate());
    Wait(model->Activate());

    // Deactivate lowers the flag first, so OnDeactivate is logged without "+". Code in that hook
    // already sees IsActive() as false.
    EXPECT_EQ(*Log, QStringList({"m.IsActive=true", "m.OnInitialize+", "m.OnActivate+", "m.IsActive=false",
                                 "m.OnDeactivate", "m.IsActive=true", "m.OnActivate+"}));
    EXPECT_EQ(model->ActivationCount(), 2);
}

TEST_F(ViewModelBaseTest, DeactivatingAnInactiveViewModelDoesNothing)
{
    auto model = Make("m");
    Wait(model->Deactivate());
    EXPECT_TRUE(Log->isEmpty());
}

TEST_F(ViewModelBaseTest, ActivatingADisposedViewModelFailsWithItsId)
{
    auto about = Make("about", 1);
    Wait(about->DisposeAsync());

    EXPECT_EQ(FailureOf(about->Activate()), "Cannot activate a disposed view model - id:1.");
    // Only activation is refused after disposal; deactivating still succeeds and does nothing.
    EXPECT_NO_THROW(Wait(about->Deactivate()));
    EXPECT_FALSE(about->IsActive());
    EXPECT_EQ(*Log, QStringList({"about.OnDispose"}));
}

TEST_F(ViewModelBaseTest, DisposingAnActiveViewModelDisposesDependentsThenDeactivatesThenDisposes)
{
    auto owner = Make("owner");
    auto child = Make("child");
    Wait(owner->AddDependent(child));
    Wait(owner->Activate());
    // Drops the entries of the activation, so the comparison below covers the disposal alone.
    Log->clear();

    Wait(owner->DisposeAsync());

    // Unlike Deactivate, disposal runs OnDeactivate while the model is still active and lowers the
    // flag afterwards. The child is completely done before the owner's first hook.
    EXPECT_EQ(*Log, QStringList({"child.OnDeactivate+", "child.IsActive=false", "child.OnDispose",
                                 "owner.OnDeactivate+", "owner.IsActive=false", "owner.OnDispose"}));
    EXPECT_TRUE(owner->IsDisposed());
    EXPECT_TRUE(child->IsDisposed());

    Log->clear();
    // Disposing again, by either method, runs no hook a second time.
    Wait(owner->DisposeAsync());
    owner->Dispose();
    EXPECT_TRUE(Log->isEmpty());
}

TEST_F(ViewModelBaseTest, DisposingAnInactiveViewModelSkipsOnDeactivate)
{
    auto model = Make("m");
    model->Dispose();
    EXPECT_EQ(*Log, QStringList({"m.OnDispose"}));
}

TEST_F(ViewModelBaseTest, OverlappingActivationsRunOneAfterTheOther)
{
    auto model = Make("m");
    Types::Async::TaskCompletionSource<void> gate;
    // Holds the first activation inside OnActivate until the gate opens.
    model->Gates.emplace("OnActivate", gate);

    auto first = model->Activate();
    auto second = model->Activate();
    ProcessPosted();
    // The second call must wait for the first. Once it gets its turn it finds the model active, so
    // the journal shows a single pass.
    EXPECT_FALSE(second.IsCompleted());

    gate.TrySetResult();
    Wait(first);
    Wait(second);
    EXPECT_EQ(*Log, QStringList({"m.IsActive=true", "m.OnInitialize+", "m.OnActivate+"}));
}

TEST_F(ViewModelBaseTest, DependentsAreActivatedBeforeTheOwnersHooks)
{
    auto owner = Make("owner");
    auto first = Make("first");
    auto second = Make("second");
    Wait(owner->AddDependent(first));
    Wait(owner->AddDependent(second));

    Wait(owner->Activate());

    // Dependents go in the order they were added, and the owner's flag rises only after them.
    EXPECT_EQ(*Log, QStringList({"first.IsActive=true", "first.OnInitialize+", "first.OnActivate+",
                                 "second.IsActive=true", "second.OnInitialize+", "second.OnActivate+",
                                 "owner.IsActive=true", "owner.OnInitialize+", "owner.OnActivate+"}));
}

TEST_F(ViewModelBaseTest, AFailingDependentFailsTheStepAfterAllDependentsFinished)
{
    auto owner = Make("owner");
    auto failing = Make("failing");
    auto slow = Make("slow");
    failing->Failing.insert("OnActivate");
    Types::Async::TaskCompletionSource<void> gate;
    slow->Gates.emplace("OnActivate", gate);
    Wait(owner->AddDependent(failing));
    Wait(owner->AddDependent(slow));

    auto activation = owner->Activate();
    ProcessPosted();
    // The first dependent has already failed, yet the step stays open until the slow one has
    // finished too.
    EXPECT_FALSE(activation.IsCompleted());

    gate.TrySetResult();
    EXPECT_EQ(FailureOf(activation), "failing OnActivate failed");
    // Nothing is rolled back: the owner never became active and counts no activation, while the
    // dependent that succeeded stays active.
    EXPECT_FALSE(owner->IsActive());
    EXPECT_EQ(owner->ActivationCount(), 0);
    EXPECT_TRUE(slow->IsActive());
    EXPECT_FALSE(Log->contains("owner.OnInitialize+"));

    // The lock was released.
    failing->Failing.clear();
    // This would never finish if the failed attempt still held the lock.
    Wait(owner->Activate());
    EXPECT_TRUE(owner->IsActive());
}

TEST_F(ViewModelBaseTest, AFailingHookLeavesTheEarlierStepsDone)
{
    auto model = Make("m");
    model->Failing.insert("OnInitialize");

    EXPECT_EQ(FailureOf(model->Activate()), "m OnInitialize failed");
    // The flag and the count are set before OnInitialize, and its failure does not take them back.
    EXPECT_TRUE(model->IsActive());
    EXPECT_EQ(model->ActivationCount(), 1);
    EXPECT_FALSE(Log->contains("m.OnActivate+"));

    // Assigning a new set also lifts the failure of OnInitialize.
    model->Failing = {"OnDeactivate"};
    EXPECT_EQ(FailureOf(model->DisposeAsync()), "m OnDeactivate failed");
    // The model counts as disposed although OnDeactivate failed, it is still active and OnDispose
    // never ran. IsDisposed() therefore tells that disposal has begun, not that it succeeded.
    EXPECT_TRUE(model->IsDisposed());
    EXPECT_TRUE(model->IsActive());
    EXPECT_FALSE(Log->contains("m.OnDispose"));
}

TEST_F(ViewModelBaseTest, DisposeRaisesTheDisposalsError)
{
    auto model = Make("m");
    model->Failing.insert("OnDispose");
    try {
        model->Dispose();
        FAIL() << "Dispose did not fail";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "m OnDispose failed");
    }
}

TEST_F(ViewModelBaseTest, DisposeOnTheUIThreadWaitsForWorkElsewhere)
{
    auto model = Make("m");
    // The hook completes on the pool; the disposal continues through this
    // thread's event loop, which Dispose must keep running.
    Types::Async::TaskCompletionSource<void> gate;
    model->Gates.emplace("OnDispose", gate);
    // The timer fires only when the event loop runs, which here happens inside Dispose. A Dispose
    // that simply blocked this thread would wait for ever, as the gate would never open.
    QTimer::singleShot(0, [gate] {
        Types::Async::ResumeContext::PostToThreadPool([gate] { gate.TrySetResult(); });
    });

    model->Dispose();
    EXPECT_TRUE(model->IsDisposed());
    EXPECT_EQ(*Log, QStringList({"m.OnDispose"}));
}

TEST_F(ViewModelBaseTest, AddedDependentFollowsItsOwner)
{
    auto owner = Make("owner");
    auto child = Make("child");
    Wait(child->Activate());

    Wait(owner->AddDependent(child));
    // The child was active, but its new owner is not, so adding it deactivates it. Further down,
    // late is inactive and is activated because its owner is active.
    EXPECT_FALSE(child->IsActive());

    Wait(owner->Activate());
    auto late = Make("late");
    Wait(owner->AddDependent(late));
    EXPECT_TRUE(late->IsActive());

    Log->clear();
    // Adding the same dependent again returns a task that is already complete.
    auto again = owner->AddDependent(late);
    EXPECT_TRUE(again.IsCompleted());
    Wait(owner->Deactivate());
    // Counts exact matches; the entry has no "+" because Deactivate lowers the flag before the
    // hook.
    EXPECT_EQ(Log->count("late.OnDeactivate"), 1);
}

TEST_F(ViewModelBaseTest, RemovedDependentIsDeactivatedAndNoLongerFollows)
{
    auto owner = Make("owner");
    auto child = Make("child");
    auto stranger = Make("stranger");
    Wait(owner->AddDependent(child));
    Wait(owner->Activate());
    Wait(stranger->Activate());

    // Removing something that is not a dependent succeeds at once and leaves its state alone.
    auto notDependent = owner->RemoveDependent(stranger);
    EXPECT_TRUE(notDependent.IsCompleted());
    EXPECT_TRUE(stranger->IsActive());

    Wait(owner->RemoveDependent(child));
    EXPECT_FALSE(child->IsActive());
    // A full cycle of the owner shows that the child has left the list and was not merely switched
    // off.
    Wait(owner->Deactivate());
    Wait(owner->Activate());
    EXPECT_FALSE(child->IsActive());
}

TEST_F(ViewModelBaseTest, AnAbsentDependentIsRefused)
{
    auto owner = Make("owner");
    auto child = Make("child");
    EXPECT_THROW(owner->AddDependent(nullptr), Diagnostics::ArgumentNullException);

    const std::vector<std::shared_ptr<IViewModel>> mixed{child, nullptr};
    // The list is refused as a whole: child stands before the null and still does not follow the
    // owner afterwards.
    EXPECT_THROW(Wait(owner->AddDependents(mixed)), Diagnostics::ArgumentNullException);
    Wait(owner->Activate());
    EXPECT_FALSE(child->IsActive());
}

TEST_F(ViewModelBaseTest, SetDependentKeepsTheChildPropertyInTheDependents)
{
    auto owner = Make("owner");
    Wait(owner->Activate());
    auto a = Make("a");
    auto b = Make("b");
    // Stands in for the field behind a property; SetDependent writes the new value into it.
    std::shared_ptr<TestViewModel> child;

    EXPECT_TRUE(owner->SetDependent(child, a, "Child"));
    // SetDependent returns whether the value changed, not a task, so the activation it starts has
    // to be given time to run.
    ProcessPosted();
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(owner->SetDependent(child, a, "Child"));

    EXPECT_TRUE(owner->SetDependent(child, b, "Child"));
    ProcessPosted();
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(b->IsActive());

    // An empty pointer takes the last child out and puts none in its place.
    EXPECT_TRUE(owner->SetDependent(child, std::shared_ptr<TestViewModel>(), "Child"));
    ProcessPosted();
    EXPECT_FALSE(b->IsActive());
    EXPECT_EQ(child, nullptr);

    Log->clear();
    Wait(owner->Deactivate());
    // Only the owner appears, so neither a nor b is still among its dependents.
    EXPECT_EQ(*Log, QStringList({"owner.IsActive=false", "owner.OnDeactivate"}));
}

TEST_F(ViewModelBaseTest, ActivationWalksASnapshotOfTheDependents)
{
    auto owner = Make("owner");
    auto first = Make("first");
    auto added = Make("added");
    Wait(owner->AddDependent(first));
    // A dependent that makes its owner take another dependent mid-step.
    first->During.emplace("OnActivate", [&] {
        // So many additions are enough to make a growing array reallocate, which would break a
        // walk over the live list.
        for (int i = 0; i < 64; ++i)
            owner->AddDependent(Make(QStringLiteral("extra%1").arg(i)));
        owner->AddDependent(added);
    });

    Wait(owner->Activate());
    EXPECT_TRUE(owner->IsActive());
    // It came after the snapshot was taken and the owner was not active yet, so only the next
    // activation reaches it.
    EXPECT_FALSE(added->IsActive());

    Wait(owner->Deactivate());
    Wait(owner->Activate());
    EXPECT_TRUE(added->IsActive());
}

TEST_F(ViewModelBaseTest, CollectionMadeBeforeTheFirstActivationFollowsIt)
{
    auto owner = Make("owner");
    // The collection ties itself to the owner, so parts added to it follow the owner without a
    // call to AddDependent.
    auto parts = owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(owner.get());
    auto part = std::make_shared<TestPart>("part", Log);
    Wait(parts->Add(part));
    EXPECT_FALSE(part->IsActive());

    Wait(owner->Activate());
    EXPECT_TRUE(part->IsActive());
    Wait(owner->DisposeAsync());
    EXPECT_TRUE(part->IsDisposed());
    // Disposal ends the parts but does not take them out of the collection.
    EXPECT_EQ(parts->Count(), 1);
}

TEST_F(ViewModelBaseTest, ThrowIfDisposedNamesTheClass)
{
    auto model = Make("m");
    EXPECT_NO_THROW(model->ThrowIfDisposed());
    model->Dispose();
    try {
        model->ThrowIfDisposed();
        FAIL() << "no error";
    } catch (const Diagnostics::ObjectDisposedException& e) {
        // The name is that of the concrete class, without its namespace, and not that of the base
        // which throws.
        EXPECT_EQ(e.ObjectName(), "TestViewModel");
    }
}

TEST_F(ViewModelBaseTest, PartSelectionNotifiesOnRealChangesOnly)
{
    TestPart part("p", Log);
    QStringList names;
    auto connection = part.PropertyChanged.Subscribe([&](const QString& name) { names.append(name); });
    part.SetIsSelected(true);
    part.SetIsSelected(true);
    part.SetIsSelected(false);
    // Three calls, two notifications: the second true changes nothing.
    EXPECT_EQ(names, QStringList({"IsSelected", "IsSelected"}));
}

TEST_F(ViewModelBaseTest, DestroyingAnActiveViewModelLogsAndNeverThrows)
{
    auto sink = std::make_shared<Diagnostics::Logging::Testing::RecordingLoggingService>(
        Diagnostics::Logging::SeverityLevel::Verbose, true);
    Diagnostics::Logging::Logger::Attach(sink);
    {
        // The block holds the last pointer, so the destructor runs at its end, while the sink is
        // still attached to catch the warning.
        auto model = Make("m");
        Wait(model->Activate());
    }
    Diagnostics::Logging::Logger::Detach(sink);
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Level, Diagnostics::Logging::SeverityLevel::Warning);

    auto disposed = Make("d");
    Wait(disposed->Activate());
    disposed->Dispose();
    disposed.reset();
    EXPECT_EQ(sink->Entries.size(), 1u);
}

} // namespace

} // namespace view_model_base_test
} // namespace Kestrova::Shared::Foundation
