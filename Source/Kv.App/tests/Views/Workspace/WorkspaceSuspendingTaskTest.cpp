// What the workspace leaves with the application and the window beyond its
// tabs: the suspending task that writes the shown document's view settings,
// the registrar's bookmark callback, and the chrome's release-notes and
// sign-in actions.
#include "Views/Workspace/WorkspaceCommandFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Workspace/ForceDocumentDetailSaveSuspendingTask.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_suspending_task_test {

namespace {

using Kestrova::Services::AppLaunch::AppSuspendingTasksManager;
using Kestrova::Services::AppLaunch::IAppSuspendingTask;
using Kestrova::Services::AppLaunch::IAppSuspendingTasksManager;
using Kestrova::Testing::WaitFor;

// Handling one event can post another, so a single pass may not settle everything. Five passes let
// short chains finish, and the fixed count keeps the helper from looping for ever on work that
// keeps reposting itself.
void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Records the calls the workspace passes on, and the thread of each save.
class SavingDocumentViewModel final : public IDocumentViewModel
{
public:
    explicit SavingDocumentViewModel(QUuid id) : _id(id) {}
    QUuid GetDocId() const override { return _id; }
    double Scale() const override { return 1.0; }
    void SetScale(double) override {}
    SharedTask<void> Initialize() override { co_return; }
    void Dispose() override {}
    // The thread is noted inside the coroutine body, so it is the one the save really ran on, not
    // necessarily the one that asked for it.
    SharedTask<void> DoForceSaveDocumentViewSettings() override
    {
        SavedOn = QThread::currentThread();
        Calls << QStringLiteral("ForceSave");
        co_return;
    }
    // A null bookmark gets an entry of its own, so a test can tell a null that was passed on from
    // a call that never arrived.
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override
    {
        Calls << (bookmark ? QStringLiteral("Bookmark") : QStringLiteral("No bookmark"));
    }

    // Saves and bookmarks share one list, so comparing it whole also shows that no other recorded
    // call was made.
    QStringList Calls;
    QThread* SavedOn = nullptr;

private:
    QUuid _id;
};

// Only stores the tasks; running the manager does nothing. Tests take a task out of the list and
// run it themselves, at the moment they choose.
class CollectingSuspendingTasks final : public IAppSuspendingTasksManager
{
public:
    void RegisterTask(std::shared_ptr<IAppSuspendingTask> suspendingTask) override { Tasks.push_back(suspendingTask); }
    SharedTask<void> RunSuspendingTasks() override { co_return; }
    std::vector<std::shared_ptr<IAppSuspendingTask>> Tasks;
};

class CountingWhatsNew final : public Kestrova::Services::IWhatsNewService
{
public:
    void ShowWhatsNew() override { ++Shown; }
    int Shown = 0;
};

// Holds an activated workspace together with the fakes behind it. No document view exists until
// ShowTab, so a test can check the behaviour without one first.
class WorkspaceSuspendingTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewModel = std::make_shared<WorkspaceViewModel>(w.MakeServices());
        // The factory keeps the view it makes in the fixture, so tests can read its calls. It
        // captures the fixture itself, and a later document would replace the stored view.
        viewModel->FinalizeConstruction([this](const std::shared_ptr<ContextDoc>& doc) {
            documentVM = std::make_shared<SavingDocumentViewModel>(doc->DocId());
            return documentVM;
        });
        viewModel->SetCommandServices(commands.Services());
        WaitFor(viewModel->Activate());
    }
    // The workspace goes first and its queued work is drained while the fakes and the window are
    // still alive, since the fixture's members are destroyed only after this.
    void TearDown() override
    {
        viewModel.reset();
        Drain();
    }
    // Selecting the host leads to the factory from SetUp, and the drain gives it time to run. The
    // assertion ends only this helper, not the calling test.
    void ShowTab()
    {
        auto host = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Suspended")));
        w.workspace->SetDocumentHostById(host->DocId());
        Drain();
        ASSERT_NE(documentVM, nullptr);
    }
    // Every call hands out the same fakes, so setting the services twice offers the workspace the
    // same task manager both times.
    WorkspaceWindowServices WindowServices() const
    {
        WorkspaceWindowServices services;
        services.SuspendingTasks = suspending;
        services.WhatsNew = whatsNew;
        services.Login = login;
        return services;
    }

    WorkspaceWindow w;
    CommandServiceFakes commands;
    std::shared_ptr<CollectingSuspendingTasks> suspending = std::make_shared<CollectingSuspendingTasks>();
    std::shared_ptr<CountingWhatsNew> whatsNew = std::make_shared<CountingWhatsNew>();
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    std::shared_ptr<WorkspaceViewModel> viewModel;
    std::shared_ptr<SavingDocumentViewModel> documentVM;
};

TEST(ForceDocumentDetailSaveSuspendingTaskTest, NeedsTheFunctionThatFindsTheDocumentView)
{
    // The exception is caught by hand because the parameter name is checked too. Another exception
    // type would pass this handler and fail the test.
    try {
        ForceDocumentDetailSaveSuspendingTask task({});
        ADD_FAILURE() << "a task without its function was made";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "getCurrentDocumentViewModel");
    }
}

TEST(ForceDocumentDetailSaveSuspendingTaskTest, TheManagerRunsItOnThePoolAndTheSaveHappensOnTheUIThread)
{
    auto documentVM = std::make_shared<SavingDocumentViewModel>(QUuid::createUuid());
    // Atomic because the function may be called on a different thread from the one that reads the
    // value here.
    std::atomic<QThread*> askedOn = nullptr;
    auto ui = std::make_shared<Kestrova::Services::UIThreadService>(QCoreApplication::instance());
    AppSuspendingTasksManager manager;
    // The function captures locals by reference, which holds because the test waits for the run to
    // end before they go out of scope.
    manager.RegisterTask(std::make_shared<ForceDocumentDetailSaveSuspendingTask>(
        [&]() -> std::shared_ptr<IDocumentViewModel> {
            askedOn = QThread::currentThread();
            return documentVM;
        },
        ui));
    // Without a document view the task completes at once.
    manager.RegisterTask(std::make_shared<ForceDocumentDetailSaveSuspendingTask>(
        []() -> std::shared_ptr<IDocumentViewModel> { return nullptr; }, ui));
    WaitFor(manager.RunSuspendingTasks());

    // Two tasks ran but only one had a view, so exactly one save is recorded.
    EXPECT_EQ(documentVM->Calls, QStringList{"ForceSave"});
    // Finding the view is bound to the UI thread as much as saving it is, so both threads are
    // checked.
    EXPECT_EQ(askedOn.load(), QCoreApplication::instance()->thread());
    EXPECT_EQ(documentVM->SavedOn, QCoreApplication::instance()->thread());

    // The window's UI thread gone: nothing is asked.
    askedOn = nullptr;
    // The UI thread service is a temporary with no other owner in this test. The task must not
    // keep it alive: once this statement ends the service is gone, and the run has to finish
    // without calling the function.
    auto orphan = std::make_shared<ForceDocumentDetailSaveSuspendingTask>(
        [&]() -> std::shared_ptr<IDocumentViewModel> {
            askedOn = QThread::currentThread();
            return documentVM;
        },
        std::make_shared<Kestrova::Services::UIThreadService>(QCoreApplication::instance()));
    WaitFor(orphan->Run());
    EXPECT_EQ(askedOn.load(), nullptr);
    // Still the one save from the manager's run above.
    EXPECT_EQ(documentVM->Calls.size(), 1);
}

TEST_F(WorkspaceSuspendingTaskTest, TheWorkspaceRegistersOneTaskThatSavesTheShownDocument)
{
    viewModel->SetWindowServices(WindowServices());
    // The second call passes the same manager again and must not add a second task.
    viewModel->SetWindowServices(WindowServices());
    ASSERT_EQ(suspending->Tasks.size(), 1u) << "registered once per workspace";
    // The test holds its own reference, as a manager would, so the task can be run after the
    // workspace is destroyed.
    const auto task = suspending->Tasks.front();

    // No document shown: nothing to save.
    WaitFor(task->Run());
    ShowTab();
    WaitFor(task->Run());
    // The earlier run without a document left nothing pending: one entry, from the run after the
    // tab was shown.
    EXPECT_EQ(documentVM->Calls, QStringList{"ForceSave"});

    // The manager keeps the task after the window's workspace went.
    const auto shown = documentVM;
    // From here the task outlives the workspace it looks for the document in. Running it must
    // neither throw nor save again, so the list stays at one entry even though the document view
    // itself is still alive.
    viewModel.reset();
    Drain();
    EXPECT_NO_THROW(WaitFor(task->Run()));
    EXPECT_EQ(shown->Calls, QStringList{"ForceSave"});
}

TEST_F(WorkspaceSuspendingTaskTest, TheRegistrarsBookmarkReachesTheShownDocument)
{
    viewModel->RegisterDocumentCommandCallbacks();
    // The callback is registered but no tab is shown, so the call has to be harmless.
    EXPECT_NO_THROW(w.registrar->GoToBookmark(nullptr)) << "no document view";
    ShowTab();
    w.registrar->GoToBookmark(nullptr);
    // With a tab shown the null bookmark is passed on and not filtered out. The single entry also
    // shows that the earlier call was not kept and replayed.
    EXPECT_EQ(documentVM->Calls, QStringList{"No bookmark"});
}

TEST_F(WorkspaceSuspendingTaskTest, TheChromesReleaseNotesSignInAndSignOutCloseMenusFirst)
{
    // Without the services only the menus close.
    WorkspaceOperations bare = viewModel->Operations();
    // These operations are taken before any window services are set, so neither action has a
    // service to reach. Each still dismisses the menus once, giving 2.
    bare.DoShowWhatsNew();
    bare.DoLogin();
    EXPECT_EQ(commands.lightDismiss->Dismissed, 2);

    viewModel->SetWindowServices(WindowServices());
    // Fetched again now that the services are set. The counter runs on through the test: two more
    // actions make 4, then Create account makes 5 and Sign out 6.
    WorkspaceOperations operations = viewModel->Operations();
    operations.DoShowWhatsNew();
    EXPECT_EQ(whatsNew->Shown, 1);
    operations.DoLogin();
    EXPECT_EQ(login->Calls, 1);
    EXPECT_EQ(commands.lightDismiss->Dismissed, 4);
    // The title bar's Create account reaches the sign-in service too.
    operations.DoCreateAccount();
    Drain();
    EXPECT_EQ(login->CreateAccountCalls, 1);
    EXPECT_EQ(commands.lightDismiss->Dismissed, 5);
    // The account menu's Sign out reaches it as well.
    operations.DoLogout();
    Drain();
    EXPECT_EQ(login->LogoutCalls, 1);
    EXPECT_EQ(commands.lightDismiss->Dismissed, 6);

    // The sign-in outlives a workspace that goes while it runs.
    viewModel.reset();
    // The sign-in started by DoLogin is completed only after the workspace is gone. Nothing is
    // asserted: the test passes if whatever resumes during the drain does not touch the destroyed
    // view model.
    login->Gate.TrySetResult();
    Drain();
}

} // namespace

} // namespace workspace_suspending_task_test
} // namespace Kestrova::Views::Workspace::Testing
