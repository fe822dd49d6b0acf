// The save part on its own: what it asks of the workspace holding it, the
// workspace held while a save runs, failures and the commands' state.
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.App/Views/Workspace/WorkspaceSavePart.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_save_part_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// The shown document's view model, whose undo or redo runs until released.
class SteppingDocument final : public IDocumentViewModel
{
public:
    explicit SteppingDocument(QUuid docId) : _docId(docId) {}
    QUuid GetDocId() const override { return _docId; }
    double Scale() const override { return 1.0; }
    void SetScale(double) override {}
    SharedTask<void> Initialize() override { co_return; }
    void Dispose() override {}
    // Stays pending until the test completes Steps, which lets a test look at a save halfway
    // through.
    SharedTask<void> WaitForEditorSteps() override { return Steps.Task(); }

    TaskCompletionSource<void> Steps;

private:
    QUuid _docId;
};

class WorkspaceSavePartTest : public ::testing::Test
{
protected:
    // The logger is attached through a static call, so TearDown must detach the same object or
    // later tests would go on writing into this one's log.
    void SetUp() override { Logger::Attach(log); }
    void TearDown() override { Logger::Detach(log); }

    WorkspaceSavePart::SaveServices Services() const
    {
        return {w.workspace, w.saves, w.query, commands.modals, commands.analytics, commands.campaign};
    }
    // Builds the part over callbacks that read the fixture's fields when they are called, not when
    // they are made. A test can therefore swap shown or holder after this call and the part sees
    // the new value.
    std::shared_ptr<WorkspaceSavePart> MakePart()
    {
        WorkspaceSavePart::Owner owner;
        owner.KeepAlive = [this] { return std::static_pointer_cast<void>(holder); };
        owner.ShownDocumentViewModel = [this] { return shown; };
        // Turns an unknown id into an exception, where the query alone gives null. The failure
        // tests depend on this throw.
        owner.LoadedHost = [this](QUuid docId) {
            auto host = w.query->GetLoadedDocumentByDocumentId(docId);
            if (!host)
                throw DocumentHostNotFoundException(docId);
            return host;
        };
        owner.CloseWithoutPrompt = [this](HostPtr host) -> SharedTask<void> {
            closed << host;
            co_return;
        };
        // Reads both flags at the moment of the change, so the list keeps the order of states and
        // not just the last one. It goes through the part field, which is assigned only after
        // construction.
        owner.CommandsChanged = [this] { changes << std::make_pair(part->IsSaveEnabled(), part->IsSaveAsEnabled()); };
        part = std::make_shared<WorkspaceSavePart>(Services(), std::move(owner));
        return part;
    }
    HostPtr Tab(const QString& name) { return w.hosts->CreateWithDocument(w.docs.Make(name)); }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    WorkspaceWindow w;
    CommandServiceFakes commands;
    // Plays the workspace that a save must keep alive. Only its reference count matters; the
    // number in it is not read.
    std::shared_ptr<int> holder = std::make_shared<int>(0);
    std::shared_ptr<IDocumentViewModel> shown;
    QList<HostPtr> closed;
    QList<std::pair<bool, bool>> changes;
    std::shared_ptr<WorkspaceSavePart> part;
};

TEST_F(WorkspaceSavePartTest, EachRequiredServiceMissingIsNamed)
{
    const struct
    {
        const char* name;
        std::function<void(WorkspaceSavePart::SaveServices&)> drop;
    } cases[] = {
        {"Workspace", [](auto& s) { s.Workspace.reset(); }},
        {"DocumentSave", [](auto& s) { s.DocumentSave.reset(); }},
        {"DocumentHostQuery", [](auto& s) { s.DocumentHostQuery.reset(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row, so that the service dropped by one row is present again in
        // the next.
        auto services = Services();
        row.drop(services);
        try {
            // The owner is left empty, because the missing service has to be reported before any
            // callback is needed.
            WorkspaceSavePart(std::move(services), {});
            ADD_FAILURE() << "no exception";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(row.name));
        }
    }
    // The reporting services are optional: a save without them still saves.
    auto services = Services();
    services.LegacyModals.reset();
    services.Analytics.reset();
    services.Campaign.reset();
    WorkspaceSavePart::Owner owner;
    // No document view is shown, so there are no editor steps to wait for. KeepAlive,
    // CloseWithoutPrompt and CommandsChanged are left unset on this owner.
    owner.ShownDocumentViewModel = [] { return nullptr; };
    owner.LoadedHost = [this](QUuid docId) { return w.query->GetLoadedDocumentByDocumentId(docId); };
    auto bare = std::make_shared<WorkspaceSavePart>(std::move(services), std::move(owner));
    EXPECT_TRUE(WaitFor(bare->Save(Tab(QStringLiteral("Bare"))->DocId())));
    EXPECT_EQ(w.saves->Saves, 1);
}

TEST_F(WorkspaceSavePartTest, ASaveOfTheShownDocumentWaitsForItsEditorStepsAndHoldsTheWorkspace)
{
    MakePart();
    auto host = Tab(QStringLiteral("Stepping"));
    auto stepping = std::make_shared<SteppingDocument>(host->DocId());
    shown = stepping;
    // Watches the holder without keeping it alive, so expired() tells whether somebody else still
    // does.
    const std::weak_ptr<int> workspace = holder;

    auto saving = part->Save(host->DocId());
    // Gives up the fixture's own reference while the save waits on Steps. From here only the
    // reference the save took through KeepAlive can keep the holder alive.
    holder.reset();
    EXPECT_EQ(w.saves->Saves, 0) << "the undo still runs";
    EXPECT_FALSE(workspace.expired()) << "the workspace is held while its save runs";

    stepping->Steps.TrySetResult();
    EXPECT_TRUE(WaitFor(saving));
    EXPECT_EQ(w.saves->Saves, 1);
    // The part itself still exists here, so this also shows that it keeps no lasting reference to
    // its workspace.
    EXPECT_TRUE(workspace.expired()) << "and let go when it ends";

    // Another document's save does not wait for the shown one's steps.
    auto other = Tab(QStringLiteral("Other"));
    // These steps are never completed. If the save of the other tab waited for them, it could not
    // finish; it goes through because the ids differ.
    shown = std::make_shared<SteppingDocument>(host->DocId());
    // The first holder is gone by now, so KeepAlive needs a new one to hand out.
    holder = std::make_shared<int>(0);
    EXPECT_TRUE(WaitFor(part->Save(other->DocId())));
    EXPECT_EQ(w.saves->Saves, 2);
}

TEST_F(WorkspaceSavePartTest, AFailedSaveIsLoggedAnsweredFalseAndTheNextOneRunsAgain)
{
    MakePart();
    // No host has this id, so LoadedHost throws before the save service is asked. Save turns that
    // into false, which is why the count stays at 0.
    const QUuid unknown = QUuid::createUuid();
    EXPECT_FALSE(WaitFor(part->Save(unknown)));
    EXPECT_EQ(w.saves->Saves, 0);
    ASSERT_FALSE(log->Entries.empty()) << "the failure is logged";

    auto host = Tab(QStringLiteral("Later"));
    w.saves->Answer = false;
    EXPECT_FALSE(WaitFor(part->Save(host->DocId())));
    w.saves->Answer = true;
    EXPECT_TRUE(WaitFor(part->Save(host->DocId()))) << "the next one runs again";
    // The unknown id never reached the service, while the refused and the accepted save both did:
    // 0 + 1 + 1 = 2.
    EXPECT_EQ(w.saves->Saves, 2);
    // Each save the service answered is told, refused or not; the failed
    // one is not.
    EXPECT_EQ(commands.campaign->EventsOnly(),
              (std::vector{Enumerations::CampaignSaveEvent::Save, Enumerations::CampaignSaveEvent::Save}));
}

TEST_F(WorkspaceSavePartTest, SaveAndCloseClosesThroughTheWorkspaceOnlyAfterASave)
{
    MakePart();
    const struct
    {
        const char* name;
        bool answer;
        int closed;
    } cases[] = {{"refused", false, 0}, {"saved", true, 1}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        closed.clear();
        auto host = Tab(QString::fromLatin1(row.name));
        w.saves->Answer = row.answer;
        WaitFor(part->SaveAndClose(host->DocId()));
        // The size is asserted first, because front() below needs a list that is not empty.
        ASSERT_EQ(closed.size(), row.closed);
        if (row.closed) {
            EXPECT_EQ(closed.front(), host);
        }
    }
    // Unlike Save, which answers false for an unknown id, SaveAndClose lets the exception out to
    // its caller.
    EXPECT_THROW(WaitFor(part->SaveAndClose(QUuid::createUuid())), DocumentHostNotFoundException);
}

TEST_F(WorkspaceSavePartTest, SaveAsIsDisabledWhileItRunsAndEnabledAfterAFailure)
{
    MakePart();
    auto host = Tab(QStringLiteral("Copy"));
    w.saves->ThrowOnSaveAs = true;
    // The service throws, yet this wait ends normally: the part logs the failure itself.
    WaitFor(part->SaveShownAs(host->Doc()));
    EXPECT_EQ(w.saves->SavesAs, 1);
    // Two changes are expected: Save As turned off when the run starts and on again after the
    // failure. The plain save stays enabled in both.
    EXPECT_EQ(changes, (QList<std::pair<bool, bool>>{{true, false}, {true, true}}));
    EXPECT_TRUE(part->IsSaveAsEnabled());
    EXPECT_FALSE(log->Entries.empty());

    // Nothing shown: nothing saved, the command stays usable.
    changes.clear();
    part->SaveShown(nullptr);
    WaitFor(part->SaveShownAs(nullptr));
    EXPECT_EQ(w.saves->Saves, 0);
    EXPECT_EQ(w.saves->SavesAs, 1);
    EXPECT_TRUE(part->IsSaveEnabled());
    EXPECT_TRUE(part->IsSaveAsEnabled());
}

} // namespace

} // namespace workspace_save_part_test
} // namespace Kestrova::Views::Workspace::Testing
