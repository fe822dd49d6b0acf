// The tabs part on its own, over the real tab services and fakes: what it
// asks of the workspace holding it, opening, selecting and closing tabs, a
// tab closed while its file loads, the displayed tab's generation and the
// start-up queue.
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Views/Workspace/WorkspaceTabsPart.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_tabs_part_test {

namespace {

using Enumerations::CampaignSaveEvent;
using Kestrova::Testing::WaitFor;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// Makes several passes so that work posted by a handler in one pass can still run in a later one.
// The count is a fixed bound and not a wait: a flow held by a gate is still pending when this
// returns.
void DrainTabEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The tests' thread is the UI thread; a hop to it waits while the gate is
// shut, as a busy UI thread would keep it.
class GatedUIThread final : public Kestrova::Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    // Runs the action at once and ignores the gate, so a synchronous call never stalls a test. An
    // empty action is skipped.
    void Invoke(Action action, bool) override
    {
        if (action)
            action();
    }
    // Looks at the gate when the hop begins: without one the action runs straight away, with one
    // it runs after the gate's result is set. The second overload does the same for an action that
    // is itself a task.
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        if (Gate)
            co_await Gate->Task();
        action();
    }
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override
    {
        if (Gate)
            co_await Gate->Task();
        // Awaiting the inner task makes the hop finish with the action, and carries an exception
        // from it to whoever waits on the hop.
        co_await action();
    }

    // Empty means the UI thread is free. A test shuts the gate with emplace() and opens it with
    // TrySetResult(); it stays in place afterwards, but later hops then await a task that has
    // already finished.
    std::optional<TaskCompletionSource<void>> Gate;

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

class WorkspaceTabsPartTest : public ::testing::Test
{
protected:
    void SetUp() override { Logger::Attach(log); }
    // The owner callbacks capture this fixture, so the part is detached before it is released: a
    // flow or a test's own pointer may keep it alive a little longer. Events are drained while the
    // log is still attached, so that late work runs before the logger and the fakes go.
    void TearDown() override
    {
        if (part)
            part->Detach();
        part.reset();
        DrainTabEvents();
        Logger::Detach(log);
    }

    // Hands the part the same fakes the tests read through w, so what the part does shows up
    // there. The values are positional and must stay in the order of the fields of TabsServices.
    // The last one is null, and the part is expected to work without it; it is also the one the
    // test of required services does not list.
    WorkspaceTabsPart::TabsServices Services() const
    {
        return {ui,
                w.workspace,
                w.hosts,
                w.query,
                w.window,
                w.closed,
                w.controller,
                w.files,
                w.saves,
                w.fileSystem,
                w.app,
                w.newWindows,
                nullptr};
    }
    // Builds the part with an owner that counts or records what it is asked. The member is
    // assigned before Start() because two of the callbacks read through it, and would meet a null
    // pointer if starting the part raised them.
    std::shared_ptr<WorkspaceTabsPart> MakePart()
    {
        WorkspaceTabsPart::Owner owner;
        // Hands out a counted reference as the workspace would to stay alive during a flow. The
        // tests look at the number of requests, not at how long the reference is kept.
        owner.KeepAlive = [this] {
            ++holds;
            return std::static_pointer_cast<void>(holder);
        };
        owner.IsActive = [this] { return active; };
        // With no tab shown there is no host to ask, so the answer is a null document.
        owner.ShownDocument = [this] {
            const auto shown = w.Shown();
            return shown ? shown->Doc() : nullptr;
        };
        owner.EndDefaultAppChoice = [this]() -> SharedTask<void> {
            ++choicesEnded;
            co_return;
        };
        owner.TrackSaveEvent = [this](CampaignSaveEvent saveEvent) { saveEvents << saveEvent; };
        owner.TabsChanged = [this] { ++tabsChanged; };
        // Copies the names at the moment of the notification. The last entry is therefore what the
        // part last announced, which can be compared with the strip itself to find a missing
        // notification.
        owner.TabNamesChanged = [this] { names << part->TabNames(); };
        owner.LoadingChanged = [this] { loading << part->IsDisplayedHostLoading(); };
        part = std::make_shared<WorkspaceTabsPart>(Services(), std::move(owner));
        part->Start();
        return part;
    }
    // What the workspace does when the display moves: the part learns it.
    void FollowDisplay() { part->SetDisplayedHost(w.Shown()); }
    // Adds a tab through the host service and not through the part's OpenFile, so no file is
    // loaded and no opening flow of the part is running.
    HostPtr Tab(const QString& name) { return w.hosts->CreateWithDocument(w.docs.Make(name)); }

    std::shared_ptr<RecordingLoggingService> log = std::make_shared<RecordingLoggingService>();
    WorkspaceWindow w;
    std::shared_ptr<GatedUIThread> ui = std::make_shared<GatedUIThread>();
    // Its value means nothing; it is there so that KeepAlive has something to share.
    std::shared_ptr<int> holder = std::make_shared<int>(0);
    int holds = 0;
    // Read by the part through IsActive when it asks. Changing it sends no notification, so a test
    // that sets it must also cause something that makes the part look again.
    bool active = true;
    int choicesEnded = 0;
    int tabsChanged = 0;
    QList<CampaignSaveEvent> saveEvents;
    QList<QStringList> names;
    QList<bool> loading;
    std::shared_ptr<WorkspaceTabsPart> part;
};

// Every row starts from a complete set and drops one service, so the name in the exception can
// only belong to the service dropped. The owner is left empty throughout and must not be what the
// constructor complains about.
TEST_F(WorkspaceTabsPartTest, EachRequiredServiceMissingIsNamed)
{
    const struct
    {
        const char* name;
        std::function<void(WorkspaceTabsPart::TabsServices&)> drop;
    } cases[] = {
        {"UIThread", [](auto& s) { s.UIThread.reset(); }},
        {"Workspace", [](auto& s) { s.Workspace.reset(); }},
        {"DocumentHosts", [](auto& s) { s.DocumentHosts.reset(); }},
        {"DocumentHostQuery", [](auto& s) { s.DocumentHostQuery.reset(); }},
        {"Window", [](auto& s) { s.Window.reset(); }},
        {"TabPersistence", [](auto& s) { s.TabPersistence.reset(); }},
        {"DocumentsController", [](auto& s) { s.DocumentsController.reset(); }},
        {"Files", [](auto& s) { s.Files.reset(); }},
        {"DocumentSave", [](auto& s) { s.DocumentSave.reset(); }},
        {"FileSystem", [](auto& s) { s.FileSystem.reset(); }},
        {"AppModelApp", [](auto& s) { s.AppModelApp.reset(); }},
        {"NewWindow", [](auto& s) { s.NewWindow.reset(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto services = Services();
        row.drop(services);
        try {
            WorkspaceTabsPart(std::move(services), {});
            // Reached when the constructor accepted the gap; without this line a missing check
            // would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(row.name));
        }
    }
}

TEST_F(WorkspaceTabsPartTest, AFileOpensIntoATabThatIsSelectedAndClosedOnce)
{
    MakePart();
    const auto opened = WaitFor(part->OpenFile(WorkspaceWindow::File("One.pdf"), true));
    EXPECT_EQ(opened.Status(), ContextResponseType::Successful);
    WaitFor(part->OpenFile(WorkspaceWindow::File("Two.pdf"), false));
    EXPECT_EQ(w.TabNames(), (QStringList{QStringLiteral("One.pdf"), QStringLiteral("Two.pdf")}));
    EXPECT_EQ(names.last(), w.TabNames()) << "the names follow the strip";
    EXPECT_GT(tabsChanged, 0);
    EXPECT_GT(holds, 0) << "the workspace is held while a flow runs";
    ASSERT_TRUE(w.Shown());
    EXPECT_EQ(w.Shown()->DisplayName(), QStringLiteral("One.pdf")) << "only an open that selects shows its tab";

    // Places count from zero, so with two tabs 0 and 1 exist and 7 does not. TabAt answers null
    // for such a place and Select leaves the display as it was.
    part->Select(1);
    EXPECT_EQ(w.Shown()->DisplayName(), QStringLiteral("Two.pdf"));
    part->Select(7);
    EXPECT_EQ(w.Shown()->DisplayName(), QStringLiteral("Two.pdf")) << "a place outside the strip selects nothing";
    EXPECT_EQ(part->TabAt(7), nullptr);

    // The shown, rightmost tab closes: the one before it shows.
    const auto shown = w.Shown();
    // Both closes are started before either is waited for. The gate is open in this test, so
    // nothing in the UI thread fake holds the first one back; the overlapping case is the next
    // test's. The local pointer keeps the host valid as an argument for the second call even if
    // the first has already taken it off the strip.
    auto first = part->CloseWithoutSavePrompt(shown);
    auto second = part->CloseWithoutSavePrompt(shown);
    WaitFor(first);
    WaitFor(second);
    DrainTabEvents();
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("One.pdf")});
    EXPECT_EQ(w.Shown()->DisplayName(), QStringLiteral("One.pdf"));
    ASSERT_EQ(w.closed->Records.size(), 1) << "a second close records nothing";
    EXPECT_EQ(w.controller->Killed.size(), 1);
    EXPECT_EQ(names.last(), QStringList{QStringLiteral("One.pdf")});
}

TEST_F(WorkspaceTabsPartTest, ASecondCloseWhileTheFirstRunsRecordsAndClosesNothing)
{
    MakePart();
    const auto tabs = QList<HostPtr>{Tab(QStringLiteral("Kept")), Tab(QStringLiteral("Closed"))};
    // Shut after the tabs are made, so that what waits is the close and not the setting up.
    ui->Gate.emplace();
    auto first = part->CloseWithoutSavePrompt(tabs[1]);
    auto second = part->CloseWithoutSavePrompt(tabs[1]);
    // The third request takes the other entry point. Prompts staying at 0 below shows that it,
    // too, ended before any question about saving.
    auto third = part->CloseDocumentHost(tabs[1], true);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted()) << "the second waits for nothing";
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(w.TabNames(), (QStringList{QStringLiteral("Kept"), QStringLiteral("Closed")})) << "the first still runs";
    EXPECT_EQ(w.saves->Prompts, 0) << "a tab being closed is not asked about";
    // Lets the first close go on. All three tasks are waited for before the counts are read, so
    // that a second record or a second kill arriving late would still be seen.
    ui->Gate->TrySetResult();
    WaitFor(first);
    WaitFor(second);
    WaitFor(third);
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Kept")});
    EXPECT_EQ(w.closed->Records.size(), 1);
    EXPECT_EQ(w.controller->Killed.size(), 1);
}

TEST_F(WorkspaceTabsPartTest, ATabClosedWhileItsFileLoadsStaysClosed)
{
    MakePart();
    const auto file = WorkspaceWindow::File("Slow.pdf");
    // Indexing creates the gate for this path, so the statement matters although its result is
    // dropped. It has to come before OpenFile, or the load would find no gate and finish at once.
    w.files->Gates[file->Path()];
    // Not waited for here: the load cannot end before its gate opens, and waiting would hang the
    // test.
    auto opening = part->OpenFile(file, true);
    DrainTabEvents();
    ASSERT_EQ(w.TabNames(), QStringList{QStringLiteral("Slow.pdf")}) << "a placeholder while it loads";
    // This fixture does not connect the display to the part, so the test passes on each move by
    // hand. Without this call DisplayedHost() would not yet know the placeholder.
    FollowDisplay();
    const auto placeholder = part->DisplayedHost();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->Doc(), nullptr);
    EXPECT_TRUE(part->IsDisplayedHostLoading());

    WaitFor(part->CloseWithoutSavePrompt(placeholder));
    DrainTabEvents();
    EXPECT_TRUE(w.TabNames().isEmpty());
    FollowDisplay();
    EXPECT_FALSE(part->IsDisplayedHostLoading());

    // Finishes the load after its tab has gone. The flow must end normally, since its task is
    // waited for next, and must leave the strip empty.
    w.files->Gates[file->Path()].TrySetResult();
    WaitFor(opening);
    DrainTabEvents();
    EXPECT_TRUE(w.TabNames().isEmpty()) << "the file's end of loading brings no tab back";
    ASSERT_FALSE(loading.isEmpty());
    EXPECT_FALSE(loading.last());
    ASSERT_EQ(w.closed->Records.size(), 1);
    // The record bears the file's name although no document was ever loaded into the tab, so the
    // name cannot depend on having one.
    EXPECT_EQ(w.closed->Records[0].DisplayName(), QStringLiteral("Slow.pdf"));
}

// A load takes the generation when it starts and is dropped when, at its
// end, the generation has moved on: the shown tab changed meanwhile, even
// when it came back.
TEST_F(WorkspaceTabsPartTest, TheDisplayedTabsGenerationDropsAStaleLoad)
{
    MakePart();
    const auto a = Tab(QStringLiteral("A"));
    const auto b = Tab(QStringLiteral("B"));
    // The fourth row is the reason for a counter. Showing B and then A again leaves the same host
    // displayed as at the start, so comparing hosts would accept the load, while the generation
    // has moved on and rejects it. Showing A while A is displayed moves nothing, and the load
    // stays valid.
    const struct
    {
        const char* name;
        std::vector<HostPtr> shownMeanwhile;
        bool documentExchanged;
        bool stale;
    } cases[] = {
        {"nothing changed", {}, false, false},
        {"the same tab shown again", {a}, false, false},
        {"another tab", {b}, false, true},
        {"another tab and back", {b, a}, false, true},
        {"the tab's document exchanged", {}, true, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        part->SetDisplayedHost(a);
        TaskCompletionSource<void> initialised;
        // The coroutine takes its values as parameters and captures nothing. The lambda object is
        // gone at the end of this statement while the coroutine is still suspended, so captures
        // would dangle; parameters are copied into its frame.
        auto load = [](std::shared_ptr<WorkspaceTabsPart> tabs, std::uint64_t generation,
                       SharedTask<void> ready) -> SharedTask<bool> {
            co_await ready;
            co_return tabs->IsCurrentGeneration(generation);
        }(part, part->Generation(), initialised.Task());
        for (const auto& host : row.shownMeanwhile)
            part->SetDisplayedHost(host);
        // Stands for a new document in the same tab: the displayed host does not change, so the
        // generation has to be moved on explicitly.
        if (row.documentExchanged)
            part->NextGeneration();
        // Completed after the changes, so the check inside the load runs against the later
        // generation and not the one it started with.
        initialised.TrySetResult();
        EXPECT_EQ(WaitFor(load), !row.stale);
        EXPECT_EQ(part->DisplayedHost(), row.shownMeanwhile.empty() ? a : row.shownMeanwhile.back());
    }
    // Relies on the last row leaving A displayed. A row added at the end that finishes on B would
    // turn this into a real exchange.
    EXPECT_FALSE(part->SetDisplayedHost(a)) << "the tab already shown is no exchange";
}

TEST_F(WorkspaceTabsPartTest, QueuedFilesOpenInArrivalOrderOnceTheWorkspaceIsActiveAndTheChoiceIsOver)
{
    // Set before the part is made, so that it never sees an active workspace before the files
    // arrive.
    active = false;
    MakePart();
    for (const char* name : {"First.pdf", "Second.pdf", "Third.pdf"}) {
        const auto response = WaitFor(part->OpenFile(WorkspaceWindow::File(QString::fromLatin1(name)), true));
        EXPECT_EQ(response.Status(), ContextResponseType::None) << "not reported as opened";
    }
    EXPECT_EQ(part->StartupQueueCount(), 3);
    EXPECT_TRUE(w.TabNames().isEmpty()) << "no placeholder for a queued file";

    active = true;
    w.app->SetSelecting(true);
    // The workspace is active by now, yet the file joins the queue because the choice is running:
    // three waiting files become four.
    const auto during = WaitFor(part->OpenFile(WorkspaceWindow::File("Fourth.pdf"), true));
    EXPECT_EQ(during.Status(), ContextResponseType::None);
    EXPECT_EQ(choicesEnded, 1) << "a file arriving during the choice ends it";
    // Asks for the queue outright, to show that the running choice holds it back even then. The
    // call still completes and does not wait for the choice to end.
    WaitFor(part->DrainStartupQueue());
    EXPECT_EQ(part->StartupQueueCount(), 4) << "nothing opens while the choice runs";

    // The end of the choice is enough to open the queue: no drain is requested here, only events
    // are processed.
    w.app->SetSelecting(false);
    DrainTabEvents();
    EXPECT_EQ(part->StartupQueueCount(), 0);
    EXPECT_EQ(w.TabNames(), (QStringList{QStringLiteral("First.pdf"), QStringLiteral("Second.pdf"),
                                         QStringLiteral("Third.pdf"), QStringLiteral("Fourth.pdf")}));
    ASSERT_TRUE(w.Shown());
    EXPECT_EQ(w.Shown()->DisplayName(), QStringLiteral("Fourth.pdf")) << "the last one queued shows";
}

TEST_F(WorkspaceTabsPartTest, ClosesThatWentAheadAreReportedToTheWorkspace)
{
    MakePart();
    // With the answer false both closes are refused, so no event is reported and both tabs remain.
    // With true the active close takes Shown, the second call takes Kept, and the two events
    // arrive in that order.
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        saveEvents.clear();
        // A second tab, so that closing all tabs still has one to close after the active one has
        // gone.
        Tab(QStringLiteral("Kept"));
        const auto shown = Tab(QStringLiteral("Shown"));
        w.workspace->SetDocumentHostById(shown->DocId());
        FollowDisplay();
        w.saves->Answer = answer;
        WaitFor(part->CloseActiveWithPrompt());
        WaitFor(part->CloseAllDocsAndReport({}));
        const QList<CampaignSaveEvent> expected =
            answer ? QList<CampaignSaveEvent>{CampaignSaveEvent::SaveWhilstClosingTab,
                                              CampaignSaveEvent::SaveWhilstClosingAllTabs}
                   : QList<CampaignSaveEvent>{};
        EXPECT_EQ(saveEvents, expected);
        EXPECT_EQ(w.window->DocumentHosts()->Count(), answer ? 0 : 2);
        // Clears the strip for the next row. The refused row leaves two tabs behind, which would
        // otherwise be added to the next row's count.
        w.saves->Answer = true;
        WaitFor(part->CloseAllDocs({}));
        FollowDisplay();
    }
}

TEST_F(WorkspaceTabsPartTest, ADetachedPartAsksNothingOfTheWorkspace)
{
    MakePart();
    Tab(QStringLiteral("Before"));
    const int changesBefore = tabsChanged;
    part->Detach();
    Tab(QStringLiteral("After"));
    EXPECT_EQ(tabsChanged, changesBefore);
    // The fixture still answers that it is active, so the response None comes from the detaching
    // and not from the owner's flag.
    const auto response = WaitFor(part->OpenFile(WorkspaceWindow::File("Late.pdf"), true));
    EXPECT_EQ(response.Status(), ContextResponseType::None) << "an inactive workspace, as a gone one is";
}

} // namespace

} // namespace workspace_tabs_part_test
} // namespace Kestrova::Views::Workspace::Testing
