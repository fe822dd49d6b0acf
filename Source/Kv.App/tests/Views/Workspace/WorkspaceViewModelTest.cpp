// The workspace of a window: following the displayed tab, opening files into
// tabs, closing and reopening them, over the real tab services and fakes.
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Services/IAppContext.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/IPackageService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/UnusedDocumentService.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_view_model_test {

namespace {

using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Kestrova::Testing::WaitFor;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// An event handled in one pass may post further events, so a single pass could leave a chain of
// continuations half done. Five passes let short chains settle. This waits on no condition, so
// where a test needs the outcome of a task it uses WaitFor instead.
void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The fixture holds one window of services, one activated view model over it and a recording log.
// Tests drive the window through w and read the effect on viewModel, or the other way round. Some
// make a second view model over the same w; the fixture's own then goes on following the same tabs
// beside it.
class WorkspaceViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is attached before the view model exists, so messages from its construction and
        // first activation are recorded too. Exact counts taken with Logged therefore cover SetUp
        // as well as the test body.
        Logger::Attach(log);
        viewModel = w.MakeViewModel();
        WaitFor(viewModel->Activate());
    }
    void TearDown() override
    {
        // The view model goes first, while the services in w and the log are still there. The
        // drain then lets work it had already queued run out before the log is detached, so
        // nothing of this test spills into the next one.
        viewModel.reset();
        Drain();
        Logger::Detach(log);
    }

    // Makes the tabs straight through the host service, without OpenFile, so no file service, gate
    // or queue is involved. Names count from 0 on each call: OpenTabs(3) gives Tab 0, Tab 1 and
    // Tab 2, and the returned list has the same order. Tests that depend on which tab is shown
    // choose it themselves with SetDocumentHostById.
    QList<HostPtr> OpenTabs(int count)
    {
        QList<HostPtr> tabs;
        for (int i = 0; i < count; ++i)
            tabs << w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Tab %1").arg(i)));
        return tabs;
    }
    // Compares the whole message, so a changed wording in the view model makes a count of 1 drop
    // to 0. A test that expects 0 keeps its meaning just as long as its text matches the message
    // really logged.
    int Logged(const QString& message) const
    {
        return static_cast<int>(std::count_if(log->Entries.begin(), log->Entries.end(),
                                              [&](const auto& entry) { return entry.Message == message; }));
    }

    // Shared, because the logger is handed the same object that the tests read through Logged.
    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    WorkspaceWindow w;
    std::shared_ptr<WorkspaceViewModel> viewModel;
};

// Each row takes one service away and expects the constructor to throw with that service's name.
// Some rows take away a second one that is checked later, which fixes the order of the checks:
// with both DocumentHosts and Files gone, the name must be DocumentHosts. Reordering the checks in
// the constructor breaks these rows.
TEST_F(WorkspaceViewModelTest, ConstructorNamesTheFirstMissingService)
{
    const struct
    {
        const char* name;
        std::function<void(WorkspaceServices&)> clear;
    } cases[] = {
        {"UIThread", [](auto& s) { s.UIThread.reset(); }},
        {"Workspace", [](auto& s) { s.Workspace.reset(); }},
        {"DocumentHosts", [](auto& s) { s.DocumentHosts.reset(); s.Files.reset(); }},
        {"DocumentHostQuery", [](auto& s) { s.DocumentHostQuery.reset(); }},
        {"DocumentHostDisplay", [](auto& s) { s.DocumentHostDisplay.reset(); }},
        {"Window", [](auto& s) { s.Window.reset(); }},
        {"TabPersistence", [](auto& s) { s.TabPersistence.reset(); }},
        {"DocumentsController", [](auto& s) { s.DocumentsController.reset(); }},
        {"Files", [](auto& s) { s.Files.reset(); s.AppModelApp.reset(); }},
        {"DocumentSave", [](auto& s) { s.DocumentSave.reset(); }},
        {"FileSystem", [](auto& s) { s.FileSystem.reset(); }},
        {"AppModelApp", [](auto& s) { s.AppModelApp.reset(); s.WindowRegistrar.reset(); }},
        {"WindowRegistrar", [](auto& s) { s.WindowRegistrar.reset(); s.NewWindow.reset(); }},
        {"NewWindow", [](auto& s) { s.NewWindow.reset(); }},
    };
    for (const auto& row : cases) {
        // A new set for each row, so a service cleared by one row is present again in the next.
        auto services = w.MakeServices();
        row.clear(services);
        try {
            WorkspaceViewModel made(services);
            // Reached when the constructor accepted the gap; without this line a row that throws
            // nothing would pass unnoticed.
            ADD_FAILURE() << row.name << " was not missed";
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(row.name));
        }
    }
    // The control case: with nothing cleared the constructor must not throw, so the failures above
    // come from the cleared services and not from the set itself.
    EXPECT_NO_THROW(WorkspaceViewModel(w.MakeServices()));
}

// The fixture's view model already has its factory from MakeViewModel, so both ways of giving one
// are second calls here. Each must throw, and the refused factory must not replace the one in
// place.
TEST_F(WorkspaceViewModelTest, SecondSetDependenciesFailsAndKeepsTheFirstFactory)
{
    int second = 0;
    const auto factory = [&second](const std::shared_ptr<ContextDoc>&) {
        ++second;
        return std::shared_ptr<IDocumentViewModel>();
    };
    const std::function<void()> calls[] = {
        [&] { viewModel->SetDependencies(factory); },
        [&] { viewModel->FinalizeConstruction(factory); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "a second call went through";
        } catch (const Shared::Diagnostics::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Dependencies already initialized."));
        }
    }
    // Refusing the call is not enough to show that the first factory stayed. Displaying a tab
    // makes the view model ask its factory for a document view model, which shows whose factory is
    // in use: the counter stays 0 and DocumentVM is set.
    OpenTabs(1);
    w.workspace->SetDocumentHostById(w.window->DocumentHosts()->At(0)->DocId());
    Drain();
    EXPECT_EQ(second, 0);
    EXPECT_NE(viewModel->DocumentVM(), nullptr) << "the first factory made it";
}

// Walks one view model through its display states in a single run, since several steps depend on
// what the step before left behind. liveViewModels counts the document view models not yet
// disposed and must never exceed one here: 0 while access is denied, 1 once it is granted, 1 after
// switching tabs, 0 with nothing shown.
TEST_F(WorkspaceViewModelTest, HostStatesFollowTheDisplayedTab)
{
    EXPECT_EQ(viewModel->DocumentState(), DisplayedDocumentState::NoDocument);

    // A placeholder while the file opens.
    const QString path = WorkspaceWindow::File("Slow.pdf")->Path();
    // Indexing the map is enough to create the gate for this path. It has to exist before OpenFile
    // is called, because the open then stays pending until TrySetResult and the placeholder state
    // can be looked at.
    w.files->Gates[path];
    auto open = viewModel->OpenFile(WorkspaceWindow::File("Slow.pdf"), true);
    Drain();
    EXPECT_EQ(viewModel->DocumentState(), DisplayedDocumentState::HostWithoutDocument);
    EXPECT_TRUE(viewModel->IsDocumentHostLoading());
    EXPECT_EQ(viewModel->DocumentHostName(), "Slow.pdf");

    // Attached and ready once its view model is made.
    w.files->Gates[path].TrySetResult();
    WaitFor(open);
    Drain();
    EXPECT_FALSE(viewModel->IsDocumentHostLoading());
    EXPECT_EQ(viewModel->DocumentState(), DisplayedDocumentState::Ready);
    ASSERT_NE(viewModel->ActiveContextDoc(), nullptr);
    // Checks that the view model belongs to the document now shown, not merely that there is one.
    EXPECT_EQ(viewModel->DocumentVM()->GetDocId(), viewModel->ActiveContextDoc()->DocId());

    // Access denied: no view model.
    auto denied = w.docs.Make(QStringLiteral("Locked"));
    // Access is taken away before the tab is made, so the first time this document is displayed it
    // is already denied and no view model should be made for it.
    denied->SetHasAccess(false);
    auto lockedTab = w.hosts->CreateWithDocument(denied);
    w.workspace->SetDocumentHostById(lockedTab->DocId());
    Drain();
    EXPECT_EQ(viewModel->DocumentState(), DisplayedDocumentState::AccessDenied);
    EXPECT_TRUE(viewModel->IsVisibleDocumentViewAccessDenied());
    EXPECT_EQ(viewModel->DocumentVM(), nullptr);
    EXPECT_EQ(w.liveViewModels, 0) << "the previous tab's view model was disposed";

    // Access that comes later (the document joins the user's list) shows the document.
    denied->SetHasAccess(true);
    Drain();
    EXPECT_EQ(viewModel->DocumentState(), DisplayedDocumentState::Ready);
    EXPECT_FALSE(viewModel->IsVisibleDocumentViewAccessDenied());
    ASSERT_NE(viewModel->DocumentVM(), nullptr);
    EXPECT_EQ(viewModel->DocumentVM()->GetDocId(), denied->DocId());
    // One, not two: the access change makes a single view model, and the first tab's was disposed
    // earlier.
    EXPECT_EQ(w.liveViewModels, 1);

    // Replaced: back to the first tab, a new view model for its document.
    w.workspace->SetDocumentHostById(w.window->DocumentHosts()->At(0)->DocId());
    Drain();
    EXPECT_EQ(viewModel->DocumentState(), DisplayedDocumentState::Ready);
    EXPECT_FALSE(viewModel->IsVisibleDocumentViewAccessDenied());
    EXPECT_EQ(w.liveViewModels, 1);

    // An empty id clears the selection. The checks follow without a Drain, so the state change and
    // the disposal of the view model have to happen within this call.
    w.workspace->SetDocumentHostById(std::nullopt);
    EXPECT_EQ(viewModel->DocumentState(), DisplayedDocumentState::NoDocument);
    EXPECT_EQ(w.liveViewModels, 0);
}

// The converting mark depends on the kind of file: Deck.pptx must show it while its open is held
// back, Notes.pdf must not. Both must be without it after the open ends.
TEST_F(WorkspaceViewModelTest, AFileToConvertShowsItsTabConvertingUntilItOpens)
{
    for (const QString& name : {QStringLiteral("Deck.pptx"), QStringLiteral("Notes.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = WorkspaceWindow::File(name)->Path();
        w.files->Gates[path];
        auto open = viewModel->OpenFile(WorkspaceWindow::File(name), true);
        Drain();
        // The host is kept in a variable so that the last check looks at the same tab object that
        // was the placeholder, whatever is shown by then.
        const auto placeholder = w.Shown();
        ASSERT_NE(placeholder, nullptr);
        // The expected value is worked out from the name, true for Deck.pptx and false for
        // Notes.pdf, so one loop covers both cases.
        EXPECT_EQ(placeholder->IsConverting(), name.endsWith(QLatin1String(".pptx")));
        w.files->Gates[path].TrySetResult();
        WaitFor(open);
        Drain();
        EXPECT_FALSE(placeholder->IsConverting());
    }
}

// First checks the pure calculation against a table, then that applying it raises notifications
// just for real changes. In the table the system title bar and the chromeless drag region are
// never on together, and wherever the system title bar is on the title bar counts as visible.
TEST_F(WorkspaceViewModelTest, ChromeFlagsFollowStrategyWindowAndTitleBar)
{
    using S = ChromeRevealStrategy;
    using T = ChromeItemVisualState;
    // The rows differ in few inputs at a time. With Standard_Toggle and a dismissed bar,
    // maximising turns {true, false, true} into {false, true, false}, and proximity instead gives
    // all false. A docked bar takes the place of the system title bar under Standard_Toggle, but
    // under Compact the system title bar stays on until the window is maximised.
    const struct
    {
        S strategy;
        bool maximised;
        bool proximity;
        T titleBar;
        ChromeFlags expected; // system title bar, chromeless drag region, title bar visible
    } cases[] = {
        {S::Standard_Toggle, false, false, T::Dismissed, {true, false, true}},
        {S::Standard_Toggle, true, false, T::Dismissed, {false, true, false}},
        {S::Standard_Toggle, false, true, T::Dismissed, {false, false, false}},
        {S::Standard_Toggle, false, false, T::Docked, {false, true, true}},
        {S::Standard_CycleFirstTopAddLeftThenNone, true, true, T::Overlayed, {false, false, true}},
        {S::Standard_CycleFirstTopAddLeftThenNone, false, false, T::Dismissed, {true, false, true}},
        {S::Compact, false, false, T::Docked, {true, false, true}},
        {S::Compact, true, false, T::Docked, {false, true, false}},
        {S::Compact, true, true, T::Dismissed, {false, true, false}},
    };
    // ComputeChromeFlags is static and takes all it needs as arguments, so the rows need no window
    // in a matching state.
    for (const auto& row : cases) {
        EXPECT_EQ(WorkspaceViewModel::ComputeChromeFlags(row.strategy, row.maximised, row.proximity, row.titleBar),
                  row.expected)
            << static_cast<int>(row.strategy) << row.maximised << row.proximity << static_cast<int>(row.titleBar);
    }
    QStringList raised;
    auto connection = viewModel->PropertyChanged.Subscribe([&raised](const QString& name) { raised << name; });
    // The same inputs twice: Compact, maximised and docked gives {false, true, false}, so the
    // first call turns the drag region on. The second changes nothing and must stay silent, which
    // leaves one notification instead of two.
    viewModel->SynchroniseChromeProperties(S::Compact, true, false, T::Docked);
    viewModel->SynchroniseChromeProperties(S::Compact, true, false, T::Docked);
    EXPECT_TRUE(viewModel->IsChromelessWindowDragRegionAvailable());
    EXPECT_EQ(raised.count(QStringLiteral("IsChromelessWindowDragRegionAvailable")), 1) << raised.join(',').toStdString();
}

// Selecting a tab starts an initialisation that may finish long after the user has moved on. This
// test holds three of them open and completes them in the wrong order; the one started by the
// latest selection must win, and the stale ones must be disposed instead of replacing it.
TEST_F(WorkspaceViewModelTest, QuickSwitchBackAgainstSlowInitializeKeepsOneViewModel)
{
    std::vector<std::shared_ptr<FakeDocumentViewModel>> made;
    auto slow = std::make_shared<WorkspaceViewModel>(w.MakeServices());
    // Ready is left unset here, so each view model stays in its initialisation until the test
    // completes it. Keeping them all in made lets the test reach those the workspace has already
    // dropped.
    slow->FinalizeConstruction([&](const std::shared_ptr<ContextDoc>& doc) {
        made.push_back(std::make_shared<FakeDocumentViewModel>(doc, w.liveViewModels));
        return made.back();
    });
    WaitFor(slow->Activate());
    const auto tabs = OpenTabs(2);
    // Three selections without a Drain between them. Tab 0 gives made[0], tab 1 gives made[1] and
    // the return to tab 0 gives made[2], so made[0] and made[2] are for the same document and
    // cannot be told apart by its id.
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    w.workspace->SetDocumentHostById(tabs[1]->DocId());
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    // An assertion and not an expectation, as the code below indexes made[2]. It also shows that
    // the factory is called within the selection itself and not later from the event loop.
    ASSERT_EQ(made.size(), 3u);
    // They finish out of order: the newest first, the stale ones after.
    made[2]->Ready.TrySetResult();
    Drain();
    made[1]->Ready.TrySetResult();
    made[0]->Ready.TrySetResult();
    Drain();
    // Compared as objects: made[0] has the same document, so a check of the document alone would
    // not notice that a stale view model had taken over.
    EXPECT_EQ(slow->DocumentVM(), made[2]);
    EXPECT_TRUE(made[0]->IsDisposed());
    EXPECT_TRUE(made[1]->IsDisposed());
    // The reset view model below holds one more for the fixture's tab.
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const auto& vm) { return !vm->IsDisposed(); }), 1);
    EXPECT_EQ(slow->ActiveContextDoc(), tabs[0]->Doc());
    // One handler set: a change of access reaches the shown document once.
    QStringList raised;
    // Subscribed after the switching has settled, so the notifications raised on the way are not
    // counted.
    auto connection = slow->PropertyChanged.Subscribe([&raised](const QString& name) { raised << name; });
    tabs[0]->Doc()->SetHasAccess(false);
    Drain();
    EXPECT_EQ(raised.count(QStringLiteral("IsVisibleDocumentViewAccessDenied")), 1);
}

// Closing the shown tab moves to its right neighbour, or to the left one when there is none on the
// right. With three tabs, closing index 1 shows old index 2, while closing index 2 shows index 1.
// Closing a tab in the background leaves the selection alone, and closing the only tab leaves
// none.
TEST_F(WorkspaceViewModelTest, ClosingChoosesTheNextTab)
{
    const struct
    {
        const char* name;
        int tabs;
        int shown;
        int closed;
        int expected; // index among the tabs before the close; -1 for none
    } cases[] = {
        {"only", 1, 0, 0, -1},
        {"rightmost", 3, 2, 2, 1},
        {"first", 3, 0, 0, 1},
        {"middle", 3, 1, 1, 2},
        {"background", 3, 0, 2, 0},
    };
    for (const auto& row : cases) {
        // A window of its own for each row, so the tab count and the closed records start from
        // nothing. The fixture's window stays out of it.
        WorkspaceWindow window;
        auto vm = window.MakeViewModel();
        WaitFor(vm->Activate());
        QList<HostPtr> tabs;
        for (int i = 0; i < row.tabs; ++i)
            tabs << window.hosts->CreateWithDocument(window.docs.Make(QStringLiteral("Tab %1").arg(i)));
        window.workspace->SetDocumentHostById(tabs[row.shown]->DocId());
        Drain();
        // The list tabs still holds the closed host after this, which is why its name can be
        // compared with the closed record below.
        WaitFor(vm->DoCloseDocumentHostWithoutSavePromptTask(tabs[row.closed]));
        Drain();
        EXPECT_EQ(window.window->DocumentHosts()->Count(), row.tabs - 1) << row.name;
        // The expected index refers to the list as it was before the close, so it is looked up in
        // tabs and not in the window's shortened collection. The test for a negative index keeps
        // -1 from being used as a position.
        EXPECT_EQ(window.Shown(), row.expected < 0 ? nullptr : tabs[row.expected]) << row.name;
        // Stops the test here if no record was written, because the next line reads the first one.
        ASSERT_EQ(window.closed->Records.size(), 1) << row.name;
        EXPECT_EQ(window.closed->Records[0].DisplayName(), tabs[row.closed]->DisplayName()) << row.name;
    }
}

// The id belongs to no tab, and there are no tabs at all. The close must end normally with one
// warning and must not reach the documents controller.
TEST_F(WorkspaceViewModelTest, ClosingWithoutTabsOnlyWarns)
{
    WaitFor(viewModel->DoCloseDocument(QUuid::createUuid()));
    EXPECT_EQ(
        Logged(QStringLiteral("WorkspaceViewModel.CloseContextDoc() - Attempting to close document when doc count is 0")), 1);
    EXPECT_TRUE(w.controller->Killed.isEmpty());
}

// The second close is started before the first is waited for, as with a double click on the close
// button. Both tasks must finish, yet the tab is recorded and its document killed once. Two
// records would make a later reopen bring the same file back twice.
TEST_F(WorkspaceViewModelTest, TwoClosesOfOneTabLeaveOneRecord)
{
    const auto tabs = OpenTabs(2);
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    Drain();
    auto first = viewModel->DoCloseDocumentHostWithoutSavePromptTask(tabs[0]);
    auto second = viewModel->DoCloseDocumentHostWithoutSavePromptTask(tabs[0]);
    WaitFor(first);
    WaitFor(second);
    EXPECT_EQ(w.closed->Records.size(), 1);
    EXPECT_EQ(w.controller->Killed.size(), 1);
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Tab 1")});
}

// Answer false makes the save prompt count as cancelled. The tab must stay, and no closed record
// may be written, or reopening would offer a file that was never closed.
TEST_F(WorkspaceViewModelTest, CancelledSavePromptKeepsTheTab)
{
    const auto tabs = OpenTabs(1);
    w.saves->Answer = false;
    WaitFor(viewModel->CloseDocumentHost(tabs[0], true));
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 1);
    EXPECT_TRUE(w.closed->Records.isEmpty());
}

// The result tells whether the prompt went ahead, not whether all tabs are gone. Cancelled, it is
// false and all three tabs stay. Confirmed, it is true even though saving Tab 1 fails: the other
// two close and leave two records, and Tab 1 stays with its unsaved work.
TEST_F(WorkspaceViewModelTest, CloseAllCancelledClosesNothingAndFailedSavesStay)
{
    OpenTabs(3);
    w.saves->Answer = false;
    EXPECT_FALSE(WaitFor(viewModel->CloseAllDocs({})));
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 3);

    w.saves->Answer = true;
    w.saves->FailSave = {QStringLiteral("Tab 1")};
    EXPECT_TRUE(WaitFor(viewModel->CloseAllDocs({})));
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Tab 1")}) << "a tab whose save failed is kept";
    EXPECT_EQ(w.closed->Records.size(), 2);
}

// The tab shown is one of those being closed, so the selection has to move as well. It must end on
// the one tab that is kept, Tab 1, and not on a neighbour that is itself about to close.
TEST_F(WorkspaceViewModelTest, CloseAllButOneKeepsIt)
{
    const auto tabs = OpenTabs(3);
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    Drain();
    EXPECT_TRUE(WaitFor(viewModel->CloseAllDocs({tabs[1]})));
    Drain();
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Tab 1")});
    EXPECT_EQ(w.Shown(), tabs[1]);
}

TEST_F(WorkspaceViewModelTest, ReopenWalksBackPastAFileThatIsGone)
{
    w.closed->Records << Services::ClosedDocumentHostData({}, QUuid::createUuid(), QStringLiteral("Kept.pdf"),
                                                          QStringLiteral("token-kept"))
                      << Services::ClosedDocumentHostData({}, QUuid::createUuid(), QStringLiteral("Gone.pdf"),
                                                          QStringLiteral("token-gone"));
    // A record leads to its file through its access token. With a path for token-kept alone,
    // token-gone cannot be resolved, and this is what makes Gone.pdf a file that is gone.
    w.fileSystem->Paths.insert(QStringLiteral("token-kept"), QStringLiteral("/documents/Kept.pdf"));

    WaitFor(viewModel->ReopenLastDocumentHost());
    EXPECT_TRUE(w.TabNames().isEmpty()) << "the missing file opens nothing";
    // One call uses up one record at most; it does not go on to Kept.pdf by itself.
    ASSERT_EQ(w.closed->Records.size(), 1) << "and its record is dropped";

    WaitFor(viewModel->ReopenLastDocumentHost());
    Drain();
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Kept.pdf")});
    EXPECT_EQ(viewModel->DocumentHostName(), "Kept.pdf");
    EXPECT_TRUE(w.closed->Records.isEmpty());
    WaitFor(viewModel->ReopenLastDocumentHost());
    // One open over all three calls: neither the gone file nor the empty list ever reached the
    // file service.
    EXPECT_EQ(w.files->Opens, 1);
}

// Notes which kind of document view each open reported, and each save.
class ViewCampaign final : public Services::NullCampaign
{
public:
    // These short names are what the tables in the tests compare against. Campaign events that are
    // not overridden here are left to NullCampaign.
    void TrackSampledDocumentViewedEvent() override { Views << QStringLiteral("sampled"); }
    void TrackLocalDocumentViewedEvent() override { Views << QStringLiteral("local"); }
    void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<Services::CampaignSaveOptions> options) override
    {
        Saves.push_back(saveEvent);
        // Checked inside the override, so every save event that reaches this fake must come
        // without options, whichever test uses it.
        EXPECT_FALSE(options.has_value());
    }
    QStringList Views;
    std::vector<Enumerations::CampaignSaveEvent> Saves;
};

// Supplies the names that count as samples. The other answers are fixed values that the tests
// using this class do not look at.
class SamplePackage final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("app"); }
    QVersionNumber AppVersion() const override { return QVersionNumber(1, 0); }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("test"); }
    QStringList GettingStartedFileNames() const override
    {
        return {QStringLiteral("Read me.pdf"), QStringLiteral("Butterflies.pdf")};
    }
    int LatestReadmeVersion() const override { return 1; }
};

// An opened file counts as a sample when its name equals one of the package's getting-started
// names. The comparison is of the whole name with its case, so read me.pdf and Read me.pdf.pdf are
// both local. Each open reports one view, including the one that fails.
TEST_F(WorkspaceViewModelTest, AnOpenedSampleReportsASampledViewAndAnyOtherFileALocalOne)
{
    auto campaign = std::make_shared<ViewCampaign>();
    WorkspaceCommandServices commands;
    commands.Campaign = campaign;
    commands.Package = std::make_shared<SamplePackage>();
    viewModel->SetCommandServices(commands);

    const struct
    {
        const char* name;
        bool fails;
        const char* reported;
    } cases[] = {
        {"Read me.pdf", false, "sampled"},
        {"Butterflies.pdf", false, "sampled"},
        {"Mine.pdf", false, "local"},
        // The name must match exactly.
        {"read me.pdf", false, "local"},
        {"Read me.pdf.pdf", false, "local"},
        // Told whatever the open answered.
        {"Broken.pdf", true, "local"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, as all rows share one campaign and a report left over from the row
        // before would be counted again.
        campaign->Views.clear();
        const auto file = WorkspaceWindow::File(QString::fromUtf8(c.name));
        // Failures are keyed by path, so marking Broken.pdf leaves the other files opening
        // normally.
        if (c.fails)
            w.files->Failing.insert(file->Path());
        WaitFor(viewModel->OpenFile(file, true));
        EXPECT_EQ(campaign->Views, c.reported ? QStringList{QString::fromUtf8(c.reported)} : QStringList{});
    }
}

// A save event is reported when a close went ahead, and none when its prompt was cancelled. With
// the answer true, three tabs go in three steps: the active Tab 0, then all but Tab 2, then the
// rest. That gives one event for a single tab and two for closing all. With the answer false
// nothing is reported and all three tabs remain.
TEST_F(WorkspaceViewModelTest, ClosingTabsThatWentAheadIsReportedAsASaveWhilstClosing)
{
    using Enumerations::CampaignSaveEvent;
    auto campaign = std::make_shared<ViewCampaign>();
    WorkspaceCommandServices commands;
    commands.Campaign = campaign;
    viewModel->SetCommandServices(commands);

    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        campaign->Saves.clear();
        const auto tabs = OpenTabs(3);
        // CloseActiveDocumentHostWithPrompt takes no tab, so a known one has to be shown first.
        w.workspace->SetDocumentHostById(tabs[0]->DocId());
        Drain();
        w.saves->Answer = answer;
        WaitFor(viewModel->CloseActiveDocumentHostWithPrompt());
        WaitFor(viewModel->CloseAllDocsAndReport({tabs[2]}));
        WaitFor(viewModel->CloseAllDocsAndReport({}));
        const std::vector<CampaignSaveEvent> expected =
            answer ? std::vector<CampaignSaveEvent>{CampaignSaveEvent::SaveWhilstClosingTab,
                                                    CampaignSaveEvent::SaveWhilstClosingAllTabs,
                                                    CampaignSaveEvent::SaveWhilstClosingAllTabs}
                   : std::vector<CampaignSaveEvent>{};
        EXPECT_EQ(campaign->Saves, expected);
        EXPECT_EQ(w.window->DocumentHosts()->Count(), answer ? 0 : 3);
        // The cancelled round leaves its three tabs open, and they would be counted with those of
        // the next round. The prompt is set to go ahead so that they do close, after the events of
        // this round have been compared.
        w.saves->Answer = true;
        WaitFor(viewModel->CloseAllDocs({}));
    }
}

// An open that fails has already put up a placeholder tab. Both that tab and the loading state
// must be gone once the task has finished, with the failure told through the response's status and
// not by an exception.
TEST_F(WorkspaceViewModelTest, FailedOpenLeavesNoTab)
{
    const auto file = WorkspaceWindow::File("Broken.pdf");
    w.files->Failing.insert(file->Path());
    const auto response = WaitFor(viewModel->OpenFile(file, true));
    EXPECT_EQ(response.Status(), ContextResponseType::Failed);
    EXPECT_TRUE(w.TabNames().isEmpty());
    EXPECT_FALSE(viewModel->IsDocumentHostLoading());
}

// Regression: a file that did not open left the window showing its gone
// placeholder ("1 of 0", no tab chosen, no "+"). The window goes back to
// what it showed: the document it had, or the home screen.
TEST_F(WorkspaceViewModelTest, AFailedOpenLeavesTheWindowShowingWhatItShowed)
{
    const auto broken = WorkspaceWindow::File("Broken.pdf");
    w.files->Failing.insert(broken->Path());
    ASSERT_EQ(WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Good.pdf"), true)).Status(),
              ContextResponseType::Successful);
    // Opened with false as its second argument, the file gets a tab but is not shown. The window
    // now has two tabs with Good.pdf in front, so returning to whichever tab comes last would not
    // pass for returning to the right one.
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Other.pdf"), false));
    const auto good = w.Shown();
    ASSERT_TRUE(good);
    ASSERT_EQ(good->DisplayName(), QStringLiteral("Good.pdf"));

    EXPECT_EQ(WaitFor(viewModel->OpenFile(broken, true)).Status(), ContextResponseType::Failed);
    EXPECT_EQ(w.Shown(), good);
    EXPECT_EQ(viewModel->DocumentHost(), good);
    // The extra parentheses keep the comma inside the braces from being read as one between macro
    // arguments.
    EXPECT_EQ(w.TabNames(), (QStringList{QStringLiteral("Good.pdf"), QStringLiteral("Other.pdf")}));
    EXPECT_FALSE(w.workspace->IsDashboardActive());

    // The same failure again, now with the home screen over the tabs. The window must not leave it
    // for the document, yet must still remember Good.pdf as the tab to come back to when it is
    // hidden.
    w.workspace->ShowDashboard();
    EXPECT_EQ(WaitFor(viewModel->OpenFile(broken, true)).Status(), ContextResponseType::Failed);
    EXPECT_TRUE(w.workspace->IsDashboardActive()) << "the home screen stays";
    w.workspace->HideDashboard();
    EXPECT_EQ(w.Shown(), good) << "and leads back to the document it came from";
}

// Notes each document open.
class OpenMetrics final : public Kestrova::Services::IMetricEvents
{
public:
    void ApplicationStartupCompletedSuccessfully(const QStringList&) override {}
    void PreviousApplicationStartupFailed(const QStringList&) override {}
    void OnException(const std::exception_ptr&, bool) override {}
    void OnError(const QString&) override {}
    void OnWarning(const QString&) override {}
    void OnAppStartup(Kestrova::Services::MetricDuration) override {}
    // The duration is left unnamed and not kept, since it differs from run to run. Response, type
    // and size are stored at the same position in three lists, so index n describes the n-th open.
    void OnDocumentOpen(ContextResponseType response, const QString& documentType, Kestrova::Services::MetricDuration,
                        std::uint64_t size) override
    {
        Opens.push_back(response);
        Types << documentType;
        Sizes.push_back(size);
    }
    void OnDocumentUploadStart() override {}
    void OnDocumentUploadComplete(Kestrova::Services::MetricDuration) override {}
    void OnAppCrash() override {}
    // The co_return makes this a coroutine that finishes without waiting for anything.
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
    std::vector<ContextResponseType> Opens;
    QStringList Types;
    std::vector<std::uint64_t> Sizes;
};

// Replaces the fixture's view model with one that reports to metrics. The tests here use
// reporting; viewModel is null after SetUp and must not be touched.
class WorkspaceOpenMetricsTest : public WorkspaceViewModelTest
{
protected:
    void SetUp() override
    {
        WorkspaceViewModelTest::SetUp();
        auto services = w.MakeServices();
        // Set before the view model is made, because the whole set of services is moved into its
        // constructor.
        services.Metrics = metrics;
        reporting = std::make_shared<WorkspaceViewModel>(std::move(services));
        reporting->FinalizeConstruction([this](const std::shared_ptr<ContextDoc>& doc) {
            auto made = std::make_shared<FakeDocumentViewModel>(doc, w.liveViewModels);
            // Completed in advance, so these document view models have no initialisation to wait
            // for and the tests need not release them.
            made->Ready.TrySetResult();
            return made;
        });
        // The plain view model is dropped before the reporting one is activated, so that two of
        // them do not follow the same window's tabs at once.
        viewModel.reset();
        WaitFor(reporting->Activate());
    }
    void TearDown() override
    {
        // Released ahead of the base TearDown, which then drains the event loop and detaches the
        // log with no view model left alive.
        reporting.reset();
        WorkspaceViewModelTest::TearDown();
    }

    std::shared_ptr<OpenMetrics> metrics = std::make_shared<OpenMetrics>();
    std::shared_ptr<WorkspaceViewModel> reporting;
};

// Three opens in a row, each noted whatever its result. OpenFile is reported as Local and
// OpenOnlineFile as Cloud, and the failed open still appears, as the third entry.
TEST_F(WorkspaceOpenMetricsTest, AnOpenReportsLocalOrCloudAndTheOpenedDocumentsSize)
{
    w.files->Failing.insert(WorkspaceWindow::File("Broken.pdf")->Path());
    EXPECT_EQ(WaitFor(reporting->OpenFile(WorkspaceWindow::File("Measured.pdf"), true)).Status(),
              ContextResponseType::Successful);
    EXPECT_EQ(WaitFor(reporting->OpenOnlineFile(WorkspaceWindow::File("Online.pdf"), QStringLiteral("cloud-3"))).Status(),
              ContextResponseType::Successful);
    EXPECT_EQ(WaitFor(reporting->OpenFile(WorkspaceWindow::File("Broken.pdf"), true)).Status(), ContextResponseType::Failed);
    EXPECT_EQ(metrics->Opens, (std::vector<ContextResponseType>{ContextResponseType::Successful,
                                                                ContextResponseType::Successful,
                                                                ContextResponseType::Failed}));
    EXPECT_EQ(metrics->Types, (QStringList{QStringLiteral("Local"), QStringLiteral("Cloud"), QStringLiteral("Local")}));
    // The documents here were never read from a disk: their size is none.
    EXPECT_EQ(metrics->Sizes, (std::vector<std::uint64_t>{0, 0, 0}));
}

// Covers a file whose open was already running when the choice of a default app began. It still
// succeeds and gets its tab, but no metric is recorded for it, and the app is asked once, with
// false, to end the choice.
TEST_F(WorkspaceOpenMetricsTest, AFileThatOpensWhileTheDefaultAppIsChosenEndsTheChoiceAndIsNotMeasured)
{
    const auto file = WorkspaceWindow::File("Chosen.pdf");
    w.files->Gates[file->Path()];
    auto opening = reporting->OpenFile(file, true);
    Drain();
    // Set after the open has started and while the gate holds it. Were the choice already on when
    // OpenFile is called, the file would wait in the startup queue instead.
    w.app->Selecting = true;
    w.files->Gates[file->Path()].TrySetResult();
    EXPECT_EQ(WaitFor(opening).Status(), ContextResponseType::Successful);
    EXPECT_EQ(w.app->Requested, std::vector<bool>{false}) << "the choice was ended";
    EXPECT_TRUE(metrics->Opens.empty());
    EXPECT_TRUE(w.TabNames().contains(QStringLiteral("Chosen.pdf")));
}

// Counts the files opened from the picker.
class OpenCountingAnalytics final : public Services::IAnalytics
{
public:
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
    // Kept as a list and not a number, so a test can check both how often an open was counted and
    // by which method.
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override { Opens.push_back(method); }
    std::vector<Enumerations::FileOpenMethod> Opens;
};

// One pick of several files counts as one action. With A, B and C picked and C failing, B is shown
// as the last that opened, and there is one analytics entry and one local view although two files
// opened. When none opened, nothing is counted and the selection stays.
TEST_F(WorkspaceViewModelTest, PickedFilesShowTheLastThatOpenedAndAreCountedOnce)
{
    const struct
    {
        const char* name;
        QStringList picked;
        QStringList failing;
        const char* shown;
    } cases[] = {
        {"the last opened is shown", {"/documents/A.pdf", "/documents/B.pdf", "/documents/C.pdf"}, {"/documents/C.pdf"},
         "B.pdf"},
        {"none opened", {"/documents/D.pdf"}, {"/documents/D.pdf"}, nullptr},
        {"nothing picked", {}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto campaign = std::make_shared<ViewCampaign>();
        auto analytics = std::make_shared<OpenCountingAnalytics>();
        WorkspaceCommandServices commands;
        commands.Campaign = campaign;
        commands.Analytics = analytics;
        viewModel->SetCommandServices(commands);
        // Tabs from earlier rows stay open, so the unchanged selection is not an empty one: in the
        // later rows it is still the B.pdf tab of the first.
        const auto before = w.Shown();
        w.files->Picked = c.picked;
        // Assigned, not added to, so the failing files of an earlier row do not carry over.
        w.files->Failing = QSet<QString>(c.failing.begin(), c.failing.end());
        w.files->Accepted.clear();
        WaitFor(viewModel->OpenFilesBrowser());
        // Comparing the whole list shows that the picker was asked once, and for both documents
        // and images.
        EXPECT_EQ(w.files->Accepted, std::vector<Enumerations::AcceptedFiles>{Enumerations::AcceptedFiles::DocumentAndImageFileTypes});
        if (c.shown) {
            ASSERT_NE(w.Shown(), nullptr);
            EXPECT_EQ(w.Shown()->DisplayName(), QString::fromLatin1(c.shown));
            EXPECT_EQ(analytics->Opens, std::vector<Enumerations::FileOpenMethod>{Enumerations::FileOpenMethod::Desktop});
            EXPECT_EQ(campaign->Views, QStringList{QStringLiteral("local")});
        } else {
            EXPECT_EQ(w.Shown(), before) << "the selection stays";
            EXPECT_TRUE(analytics->Opens.empty());
            EXPECT_TRUE(campaign->Views.isEmpty());
        }
    }
}

// Keeps the documents the account is told were opened.
class RecentDocuments final : public Cloud::Testing::UnusedDocumentService
{
public:
    // Notes the id and finishes at once, so the test can read Recorded straight after the call
    // that starts the open.
    Task<void> AddRecentDocument(QString documentId) override
    {
        Recorded << documentId;
        co_return;
    }
    QStringList Recorded;
};

// Varies whether the online service can be reached and leaves the rest of the state to the stub.
class ReachableCloud final : public Kestrova::Testing::CloudStateStub
{
public:
    bool IsAvailableOnlineApi() const override { return Reachable; }
    bool Reachable = true;
};

// The recent list is told as the open starts, so a failed open is recorded just like a good one.
// Two things prevent it: a cloud that cannot be reached, which still lets the file open, and a
// document that already has a tab, where there is nothing to open.
TEST_F(WorkspaceViewModelTest, ACloudOpenIsRecordedAsRecentBeforeAndWhateverTheOpenWhileTheCloudAnswers)
{
    const struct
    {
        const char* name;
        bool reachable;
        bool fails;
        bool alreadyOpen;
        bool recorded;
    } cases[] = {
        {"opened", true, false, false, true},
        {"failed", true, true, false, true},
        {"cloud unreachable", false, false, false, false},
        // An open tab answers at once: nothing is opened, nothing recorded.
        {"already open", true, false, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each row, cloud-1 to cloud-4, so that a document from an earlier row is not
        // taken for one that is already open.
        const QString cloudId = QStringLiteral("cloud-%1").arg(++n);
        auto documents = std::make_shared<RecentDocuments>();
        auto cloud = std::make_shared<ReachableCloud>();
        cloud->Reachable = c.reachable;
        WorkspaceWindowServices window;
        window.CloudState = cloud;
        window.Documents = documents;
        viewModel->SetWindowServices(window);
        // The tab's document is named without the .pdf of the file asked for. The two are matched
        // by cloud id and not by name.
        if (c.alreadyOpen)
            w.hosts->CreateWithDocument(w.docs.Make(QString::fromLatin1(c.name), cloudId));
        const auto file = WorkspaceWindow::File(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        if (c.fails)
            w.files->Failing.insert(file->Path());
        w.files->Gates[file->Path()];
        auto opening = viewModel->OpenOnlineFile(file, cloudId);
        // Read while the gate still holds the open, which shows that the record does not wait for
        // the result.
        EXPECT_EQ(documents->Recorded, c.recorded ? QStringList{cloudId} : QStringList{}) << "before the open ends";
        w.files->Gates[file->Path()].TrySetResult();
        const auto response = WaitFor(opening);
        EXPECT_EQ(response.Status(), c.fails ? ContextResponseType::Failed : ContextResponseType::Successful);
        // The same comparison after the end: a second record, or one added late for an unreachable
        // cloud, would show up here.
        EXPECT_EQ(documents->Recorded, c.recorded ? QStringList{cloudId} : QStringList{}) << "once";
    }
}

// The second request comes while the first is still held at its gate. It must join the existing
// placeholder and answer AlreadyExists, with the file service asked once. Checking only for
// finished tabs would let both through.
TEST_F(WorkspaceViewModelTest, TwoOpensOfOnePathMakeOneTab)
{
    const auto file = WorkspaceWindow::File("Twice.pdf");
    w.files->Gates[file->Path()];
    auto first = viewModel->OpenFile(file, true);
    // A second file object with the same path, so the match has to be made by path and not by
    // object.
    auto second = viewModel->OpenFile(WorkspaceWindow::File("Twice.pdf"), true);
    Drain();
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Twice.pdf")}) << "one placeholder";
    w.files->Gates[file->Path()].TrySetResult();
    EXPECT_EQ(WaitFor(first).Status(), ContextResponseType::Successful);
    EXPECT_EQ(WaitFor(second).Status(), ContextResponseType::AlreadyExists);
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Twice.pdf")});
    EXPECT_EQ(w.files->Opens, 1);
}

// Two reasons make a file wait: the view model has not been activated, or the default app is being
// chosen. In both cases the file is counted in the startup queue and opened later, after
// activation in the first case and after the choice ends in the second, without another request.
TEST_F(WorkspaceViewModelTest, FilesBeforeActivationOrDuringTheDefaultAppCheckWaitInTheQueue)
{
    // Made over the fixture's window but not activated. Its tabs therefore appear in the same w
    // that the active view model follows.
    auto idle = w.MakeViewModel();
    const auto early = WaitFor(idle->OpenFile(WorkspaceWindow::File("Early.pdf"), true));
    EXPECT_EQ(early.Status(), ContextResponseType::None) << "not reported as opened";
    EXPECT_EQ(idle->StartupQueueCount(), 1);
    EXPECT_TRUE(w.TabNames().isEmpty()) << "no placeholder for a queued file";
    WaitFor(idle->Activate());
    Drain();
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Early.pdf")});
    EXPECT_EQ(idle->StartupQueueCount(), 0);

    w.app->SetSelecting(true);
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("During.pdf"), true));
    EXPECT_EQ(viewModel->StartupQueueCount(), 1);
    // Ending the choice is enough to empty the queue; the view model stays active all along and
    // Activate is not called again.
    w.app->SetSelecting(false);
    Drain();
    EXPECT_EQ(viewModel->StartupQueueCount(), 0);
    EXPECT_TRUE(w.TabNames().contains(QStringLiteral("During.pdf")));
}

// An unknown id is answered with null and one warning, so callers have to check the result.
TEST_F(WorkspaceViewModelTest, MissingContextDocIsWarnedAbout)
{
    EXPECT_EQ(viewModel->GetContextDocFromDocId(QUuid::createUuid()), nullptr);
    EXPECT_EQ(Logged(QStringLiteral("Could not find context doc from docId")), 1);
    const auto tabs = OpenTabs(1);
    EXPECT_EQ(viewModel->GetContextDocFromDocId(tabs[0]->DocId()), tabs[0]->Doc());
}

// Page numbers start at 1, and 0 stands for having no pages at all, so without pages 4 becomes 0
// and not 1. With ten pages, 0 and -3 become 1, and 11 becomes 10. The largest int is there to
// show that the clamp does not overflow.
TEST_F(WorkspaceViewModelTest, PageIndicatorIsClampedToThePages)
{
    viewModel->SetActiveDocumentActivePageNumber(4);
    EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), 0) << "nothing without pages";
    viewModel->SetActiveDocumentPageCount(10);
    const struct
    {
        int typed;
        int expected;
    } cases[] = {{5, 5}, {0, 1}, {-3, 1}, {11, 10}, {std::numeric_limits<int>::max(), 10}};
    for (const auto& row : cases) {
        viewModel->SetActiveDocumentActivePageNumber(row.typed);
        EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), row.expected) << row.typed;
    }
}

// Whatever road marks a tab as loading (a picked file, an upload), the
// loading view follows the tab's own flag while it is shown.
TEST_F(WorkspaceViewModelTest, TheLoadingViewFollowsTheShownTabsOwnLoadingFlag)
{
    const auto tabs = OpenTabs(2);
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    Drain();
    EXPECT_FALSE(viewModel->IsDocumentHostLoading());
    // Set on the tab itself, with no open running, so the loading view has to be following the
    // tab's flag and not the progress of OpenFile.
    tabs[0]->SetIsLoading(true);
    Drain();
    EXPECT_TRUE(viewModel->IsDocumentHostLoading());
    w.workspace->SetDocumentHostById(tabs[1]->DocId());
    Drain();
    EXPECT_FALSE(viewModel->IsDocumentHostLoading()) << "another tab shown";
    // On and off again before the event loop runs: the final state must count, not the number of
    // changes.
    tabs[1]->SetIsLoading(true);
    tabs[1]->SetIsLoading(false);
    // Tab 0 stops loading while it is hidden. When it is shown again further down its present flag
    // must be read, not the true it had when it was last on screen.
    tabs[0]->SetIsLoading(false);
    Drain();
    EXPECT_FALSE(viewModel->IsDocumentHostLoading());
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    Drain();
    EXPECT_FALSE(viewModel->IsDocumentHostLoading());
}

// Works through the table of operations handed to the chrome, not the view model's own methods, to
// show that they are connected to the same closing and reopening.
TEST_F(WorkspaceViewModelTest, OperationsCloseAndReopenTabsForTheChrome)
{
    const WorkspaceOperations operations = viewModel->Operations();
// KV_WORKSPACE_OPERATIONS expands this once for each operation it lists, so an operation added to
// that list is checked here without a change to the test. The property name is printed for one
// left empty.
#define KV_EXPECT_OPERATION(type, property, parameter) EXPECT_TRUE(static_cast<bool>(operations.property)) << #property;
    KV_WORKSPACE_OPERATIONS(KV_EXPECT_OPERATION)
#undef KV_EXPECT_OPERATION
    const auto tabs = OpenTabs(3);
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    Drain();
    // A closed tab lets its document go: its token is read while it is open.
    const QString token = tabs[0]->SourceFileAccessToken();
    // The result of these calls is not used, so each is followed by Drain where the tests of the
    // tasks use WaitFor.
    operations.DoCloseDocumentHost(tabs[0], false);
    Drain();
    EXPECT_EQ(w.TabNames(), (QStringList{QStringLiteral("Tab 1"), QStringLiteral("Tab 2")}));
    // Reopening resolves the recorded token to a path. Without this entry the file would count as
    // gone and its record would be dropped.
    w.fileSystem->Paths.insert(token, QStringLiteral("/documents/Tab 0"));
    operations.DoReopenLastDocumentHost();
    Drain();
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 3);
    operations.DoCloseAllButThisDocumentHost(tabs[2]);
    Drain();
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Tab 2")});
    // Sign-out is the workspace's own too, not the stand-in that only logs.
    operations.DoLogout();
    Drain();
    EXPECT_EQ(Logged(QStringLiteral("Workspace operation not available")), 0);
}

// Fixes the length of both lists and the place of certain entries, so inserting or reordering one
// is noticed. The sizes are asserted before indexing, as entries 10 and 13 are the last of 11 and
// 14.
TEST_F(WorkspaceViewModelTest, ColourOptionsAndPageSizesInTheirOrder)
{
    const auto& colours = WorkspaceViewModel::ColorOptions();
    ASSERT_EQ(colours.size(), 11u);
    EXPECT_TRUE(colours[1].IsPattern());
    EXPECT_EQ(colours[4].Color(), Shared::Types::Color::ColorComponents(0x36, 0x36, 0x36));
    EXPECT_TRUE(colours[10].IsCustomColor());
    EXPECT_EQ(colours[10].Color().Alpha(), 0);
    const auto& sizes = WorkspaceViewModel::PageSizes();
    ASSERT_EQ(sizes.size(), 14u);
    EXPECT_EQ(sizes[4], Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(595), Shared::Types::Numerics::UDouble(842)));
    EXPECT_EQ(sizes[13], Shared::Document::PaperSize(Shared::Types::Numerics::UDouble(612), Shared::Types::Numerics::UDouble(792)));
}

// A file that arrives while the view model is inactive is queued, with no tab made, and opened by
// the next activation.
TEST_F(WorkspaceViewModelTest, DeactivationWaitsForSavesAndKeepsFilesForTheNextActivation)
{
    OpenTabs(2);
    WaitFor(viewModel->Deactivate());
    EXPECT_FALSE(viewModel->IsActive());
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Later.pdf"), true));
    EXPECT_EQ(viewModel->StartupQueueCount(), 1);
    WaitFor(viewModel->Activate());
    Drain();
    // One message although the view model was activated twice: the activation in SetUp found an
    // empty queue and logged nothing.
    EXPECT_EQ(Logged(QStringLiteral("WorkspaceVM.OnActivate() is dequeueing startup file open commands.")), 1);
    EXPECT_TRUE(w.TabNames().contains(QStringLiteral("Later.pdf")));
}

// Counts the suspensions the workspace asks of the application context.
class SuspendCountingContext final : public Kestrova::Services::IAppContext
{
public:
    using Task = Shared::Types::Async::SharedTask<void>;
    Task InitializeControllers(std::shared_ptr<Kestrova::Services::IProgressReporter>) override { co_return; }
    std::shared_ptr<Kestrova::Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<Kestrova::Services::IAnalytics> Analytics() const override { return nullptr; }
    std::shared_ptr<Kestrova::Services::ICampaign> Campaign() const override { return nullptr; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return _reset; }
    Task Suspend() override
    {
        // Counted before the throw, so a failed suspension is seen as a call as well.
        ++Suspends;
        if (Fails)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("controllers refused"));
        co_return;
    }
    Task Reset() override { co_return; }

    int Suspends = 0;
    bool Fails = false;

private:
    // ResetRequested returns a reference, so the event has to live as long as the context.
    Shared::Types::Framework::Event<> _reset;
};

// Deactivation must complete in both rounds. A failing context is called once like a settling one,
// its exception does not come out of Deactivate, and the view model still ends up inactive.
TEST_F(WorkspaceViewModelTest, DeactivationSuspendsTheAppContextAndSwallowsItsFailure)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "settling");
        auto context = std::make_shared<SuspendCountingContext>();
        context->Fails = fails;
        WorkspaceWindowServices window;
        window.AppContext = context;
        viewModel->SetWindowServices(window);
        OpenTabs(1);
        EXPECT_NO_THROW(WaitFor(viewModel->Deactivate()));
        EXPECT_EQ(context->Suspends, 1);
        EXPECT_FALSE(viewModel->IsActive());
        // Besides the check that follows, this makes the view model active again, which the next
        // round needs for its own deactivation.
        WaitFor(viewModel->Activate());
        EXPECT_EQ(context->Suspends, 1) << "activation suspends nothing";
    }
}

// Notes which first view a new window reported.
class FirstViewCampaign final : public Services::NullCampaign
{
public:
    // Just the two first-view events are noted; the rest fall to NullCampaign.
    void TrackDashboardViewedEvent() override { Views << QStringLiteral("dashboard"); }
    void TrackCanvasViewedEvent() override { Views << QStringLiteral("canvas"); }
    QStringList Views;
};

// The report depends on the number of tabs when construction is finished. No tabs means the
// dashboard; one or more mean the canvas, even with two tabs hidden behind the home screen.
TEST_F(WorkspaceViewModelTest, AWindowMadeWithoutTabsReportsTheDashboardAndOneWithTabsTheCanvas)
{
    const struct
    {
        const char* name;
        int tabs;
        bool dashboardShown;
        const char* reported;
    } cases[] = {
        {"no tabs", 0, false, "dashboard"},
        {"a tab", 1, false, "canvas"},
        // The tabs decide, not what the window shows at that moment.
        {"tabs behind the home screen", 2, true, "canvas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceWindow window;
        for (int i = 0; i < c.tabs; ++i)
            window.hosts->CreateWithDocument(window.docs.Make(QStringLiteral("Tab %1").arg(i)));
        if (c.dashboardShown)
            window.workspace->ShowDashboard();
        auto campaign = std::make_shared<FirstViewCampaign>();
        WorkspaceCommandServices commands;
        commands.Campaign = campaign;
        auto made = std::make_shared<WorkspaceViewModel>(window.MakeServices());
        // The campaign has to be in place before FinalizeConstruction, which is what sends the
        // report.
        made->SetCommandServices(commands);
        EXPECT_TRUE(campaign->Views.isEmpty()) << "reported once the window is finished";
        // A factory that returns null is enough, since this view model is never activated.
        made->FinalizeConstruction([](const std::shared_ptr<ContextDoc>&) { return std::shared_ptr<IDocumentViewModel>(); });
        EXPECT_EQ(campaign->Views, QStringList{QString::fromLatin1(c.reported)});
    }
}

// A cloud document that is already open is found by its id and returned, with the selection left
// on Tab 0 and the file service not asked. An unknown id does open the file, but the count stays
// at 2, the cloud tab and Tab 0, because OpenOnlineFile hands back the document without making a
// tab.
TEST_F(WorkspaceViewModelTest, AnOpenCloudDocumentIsReturnedWithoutANewTabOrSelection)
{
    auto cloudTab = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Shared.pdf"), QStringLiteral("cloud-7")));
    const auto tabs = OpenTabs(1);
    w.workspace->SetDocumentHostById(tabs[0]->DocId());
    const auto found = WaitFor(viewModel->OpenOnlineFile(WorkspaceWindow::File("Shared.pdf"), QStringLiteral("cloud-7")));
    EXPECT_EQ(found.Status(), ContextResponseType::Successful);
    EXPECT_EQ(found.Result(), cloudTab->Doc());
    EXPECT_EQ(w.Shown(), tabs[0]);
    EXPECT_EQ(w.files->Opens, 0);
    const auto opened = WaitFor(viewModel->OpenOnlineFile(WorkspaceWindow::File("Other.pdf"), QStringLiteral("cloud-8")));
    EXPECT_EQ(opened.Status(), ContextResponseType::Successful);
    EXPECT_EQ(w.files->Opens, 1);
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 2) << "the caller makes the tab";
}

TEST_F(WorkspaceViewModelTest, NewWindowCommandAsksForOne)
{
    // Called through the ICommand base, whose Execute takes a QVariant; an empty one passes no
    // parameter.
    static_cast<Shared::Foundation::ICommand&>(viewModel->CommandNewWindow).Execute(QVariant());
    Drain();
    EXPECT_EQ(w.newWindows->Windows, 1);
}

// With three tabs, next from index 2 goes to 0 and previous from 0 goes back to 2. There is no
// Drain, so the selection has to change within the call.
TEST_F(WorkspaceViewModelTest, NextAndPreviousWrap)
{
    const auto tabs = OpenTabs(3);
    w.workspace->SetDocumentHostById(tabs[2]->DocId());
    viewModel->DoSelectNextDocumentHostWithWrap();
    EXPECT_EQ(w.Shown(), tabs[0]);
    viewModel->DoSelectPreviousDocumentHostWithWrap();
    EXPECT_EQ(w.Shown(), tabs[2]);
}

} // namespace

} // namespace workspace_view_model_test
} // namespace Kestrova::Views::Workspace::Testing
