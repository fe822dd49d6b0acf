// Tearing tabs off into new windows and closing windows, with fake window
// management, save prompts and dialogs.
#include "AppStrings.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Services/DocumentHostService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowManagementService.h"
#include "Kv.App/Services/WindowManagement/LastWindowClosing.h"
#include "Kv.App/Services/WindowManagement/NewWindowService.h"
#include "Kv.App/Services/WindowManagement/WindowCloseService.h"
#include "Kv.App/Services/WorkspaceService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Services::WindowManagement {
namespace window_services_test {

namespace {

using Enumerations::WindowCloseAction;
using Shared::Types::Async::SharedTask;
using Kestrova::Testing::WaitFor;
using HostPtr = std::shared_ptr<IDocumentHost>;

// Builds "windows" as records of the shared window list; a build can fail.
class FakeWindowManagement final : public IWindowManagementService
{
public:
    // The list is the one the fixture's own window was created in, so a window built here counts
    // as another open window for every service that reads the list.
    explicit FakeWindowManagement(std::shared_ptr<AppData::Window::AppModelWindows> windows) : _windows(std::move(windows)) {}

    // All five overloads end in Build. The ones without tabs, including those for a file and for
    // document metadata, drop their argument and ask for an empty window.
    SharedTask<bool> ShowNewWindow() override { return Build({}); }
    SharedTask<bool> ShowNewWindow(std::shared_ptr<IDocumentHost> documentHost) override { return Build({documentHost}); }
    SharedTask<bool> ShowNewWindow(QList<std::shared_ptr<IDocumentHost>> documentHosts) override { return Build(documentHosts); }
    SharedTask<bool> ShowNewWindow(std::shared_ptr<UserFile>) override { return Build({}); }
    SharedTask<bool> ShowNewWindow(DocumentMetaDataDto) override { return Build({}); }
    void RegisterMainWindow(std::shared_ptr<IApplicationWindowFacade>, std::shared_ptr<Shared::Services::DependencyInjection::Scope>) override {}
    SharedTask<void> WhenWindowsBuilt() override { co_return; }

    // The list is taken by value because this is a coroutine: its parameters are kept in the
    // coroutine's own frame, so the hosts stay valid however long the caller's argument lives.
    SharedTask<bool> Build(QList<HostPtr> hosts)
    {
        // Counted before the failure check, so a refused build still counts as an attempt. After a
        // failure Shown is higher than the size of Built, and a Shown of 0 proves that no window
        // was even asked for.
        ++Shown;
        if (FailBuild)
            co_return false;
        // Reached after the failure check, so a refused build leaves neither a window in the
        // shared list nor an entry in Built.
        auto window = AppData::Window::AppModelWindow::Create(_windows);
        for (const auto& host : hosts) {
            // Null hosts are skipped and a host is added once. A list of {a, null, a} gives a
            // window with the single tab a.
            if (host && !window->DocumentHosts()->Contains(host))
                window->DocumentHosts()->Add(host);
        }
        Built.push_back(window);
        co_return true;
    }

    bool FailBuild = false;
    int Shown = 0;
    std::vector<std::shared_ptr<AppData::Window::AppModelWindow>> Built;

private:
    std::shared_ptr<AppData::Window::AppModelWindows> _windows;
};

// The prompt for several documents is the scripted part: it records its argument in Asked and
// returns Answer. The other save calls give fixed results and record nothing, so a service that
// took one of them would leave Asked empty.
class FakeSaveService final : public IDocumentSaveService
{
public:
    SharedTask<bool> SaveDocumentsWithPrompt(QList<std::shared_ptr<IDocumentHost>> documentHosts, CustomSaveAction) override
    {
        // One entry per call, holding the whole list, so a test can tell one prompt for two tabs
        // from two prompts. The entry is made whatever the answer is, so a cancelled prompt is
        // recorded too.
        Asked.push_back(documentHosts);
        co_return Answer;
    }
    const Shared::Types::Framework::Event<>& SaveAsCompleted() const override { return _saveAsCompleted; }
    SharedTask<bool> SaveDocumentWithPrompt(HostPtr, QString, QString, QString, QString) override { co_return true; }
    SharedTask<bool> SaveDocumentWithDiscardPrompt(HostPtr, QString, QString, QString, QString, QString) override
    {
        co_return true;
    }
    SharedTask<bool> SaveDocument(HostPtr) override { co_return true; }
    SharedTask<bool> SaveDocumentAs(HostPtr, SaveAsOptions) override { co_return false; }
    Shared::Types::Framework::Event<> _saveAsCompleted;
    bool Answer = true;
    std::vector<QList<HostPtr>> Asked;
};

// Keeps the texts and width of each dialog and replies at once with Answer. The answer is not used
// up: it serves each later dialog until a test sets another.
class FakeDialogs final : public IManagedDialogService
{
public:
    void FinaliseConstruction(QQuickItem*) override {}

    struct Shown
    {
        QStringList Texts;
        double Width = 0;
    };
    std::vector<Shown> Dialogs;
    ManagedDialogAnswer Answer;

protected:
    SharedTask<ManagedDialogAnswer> ShowManagedDialog(QString title, QString message, QString primary, QString secondary,
                                                      QString tertiary, QString checkbox, bool, double width,
                                                      ManagedDialogTheme, ExtraContent) override
    {
        // Texts always has six entries in parameter order, from title to checkbox, with the three
        // buttons at indexes 2 to 4. Tests compare the whole list, so a change of order here
        // breaks them. Theme, extra content and the unnamed flag are not recorded.
        Dialogs.push_back({{title, message, primary, secondary, tertiary, checkbox}, width});
        co_return Answer;
    }
};

class FakeFlyouts final : public IFlyoutManager
{
public:
    void CloseOpenFlyouts() override { ++Closed; }
    int Closed = 0;
};

// Plays the window frame. It keeps the close handler that is registered with it, and UserCloses
// runs that handler the way a click on the close button would. Nothing is really closed, so one
// test can close the same window several times.
class FakeFacade final : public IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler closeWindowHandler) override { Handler = std::move(closeWindowHandler); }
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    SharedTask<bool> TryEnterFullScreenMode(int maxAttempts) override
    {
        Attempts = maxAttempts;
        if (EnterSucceeds)
            FullScreen.SetValue(true);
        co_return EnterSucceeds;
    }
    void ExitFullScreenMode() override { FullScreen.SetValue(false); }

    // Waits until the handler's task is done and returns its verdict: true lets the window close,
    // false keeps it open. A handler must have been registered first, which SetUp brings about by
    // building the WindowCloseService.
    bool UserCloses() { return WaitFor(Handler()); }

    CloseWindowHandler Handler;
    Shared::Foundation::Observable<bool> FullScreen{false};
    bool EnterSucceeds = true;
    int Attempts = 0;
};

class WindowServicesTest : public ::testing::Test
{
protected:
    // The order follows the dependencies. The window comes first because its tab collection goes
    // into the host service and the workspace, and those two go into the new window service. The
    // close service comes last, since it needs the settings made from the temporary folder.
    void SetUp() override
    {
        window = AppData::Window::AppModelWindow::Create(windows);
        // The service works on the window's own tab collection, so tabs opened or removed through
        // hosts show up in window->DocumentHosts(), which is where the tests look.
        hosts = std::make_shared<DocumentHostService>(
            window->DocumentHosts(), std::make_shared<CountingTabPersistence>(), std::make_shared<DocumentHostQueryService>(windows),
            std::make_shared<InlineUIThreadService>(), std::make_shared<FakeBannerStack>(),
            std::make_shared<::Kestrova::FileManagement::UnusedDiskStores>(),
            std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>(), appModel,
            std::make_shared<AppData::User::AppUserState>());
        workspace = std::make_shared<WorkspaceService>(hosts, std::make_shared<UnusedDialogService>(),
                                                       std::make_shared<AppData::User::AppUserState>(), display,
                                                       window->DocumentHosts());
        newWindows = std::make_shared<NewWindowService>(hosts, management, workspace);
        // A failed ASSERT leaves SetUp at once, and the test framework then skips the test body,
        // so no test runs with settings that have no folder behind them.
        ASSERT_TRUE(folder.isValid());
        settings = std::make_shared<AppData::Settings::AppSettings>(folder.filePath("local"), folder.filePath("roaming"));
        // The quit notes how many documents the close had closed when it ran.
        lastWindowClosing->SetAction([this]() -> SharedTask<void> {
            // With two tabs and the answer to close all, this pushes 2. A quit that ran before the
            // documents were closed would push 0, so the number pins the order of the two steps.
            sessionEnds.push_back(closed.size());
            co_return;
        });
        closer = std::make_shared<WindowCloseService>(hosts, saves, dialogs, flyouts, facade, appModel, settings, windows,
                                                      lastWindowClosing);
        // Besides noting the host, the callback really removes it, so the window's collection is
        // empty after its documents were closed. Tests that close more than once depend on that.
        closer->RegisterCloseDocument([this](std::shared_ptr<IDocumentHost> host) -> SharedTask<void> {
            closed.push_back(host);
            hosts->Remove(host);
            co_return;
        });
    }

    // Returns the tabs in the order they were opened, which is also their order in the window. A
    // count of 0 opens nothing and returns an empty list.
    QList<HostPtr> OpenTabs(int count)
    {
        QList<HostPtr> tabs;
        for (int i = 0; i < count; ++i)
            tabs << hosts->CreateWithDocument(docs.Make(QStringLiteral("Tab %1").arg(i)));
        return tabs;
    }
    // The setting is stored as an int32_t, so this and CloseAction cast in opposite directions.
    // Reading goes through the same settings object as the service, which shows what the service
    // stored itself.
    void SetCloseAction(WindowCloseAction action)
    {
        settings->Set(AppData::Settings::Keys::WindowCloseAction, static_cast<int32_t>(action));
    }
    WindowCloseAction CloseAction() const
    {
        return static_cast<WindowCloseAction>(settings->Get(AppData::Settings::Keys::WindowCloseAction));
    }

    // The prompt in the words a user reads, whatever texts an earlier test
    // of the process left behind.
    Kestrova::Testing::ScopedAppStrings strings;
    std::shared_ptr<AppData::Window::AppModelWindows> windows = std::make_shared<AppData::Window::AppModelWindows>();
    std::shared_ptr<AppData::Window::AppModelWindow> window;
    std::shared_ptr<AppData::FakeAppModelApp> appModel = std::make_shared<AppData::FakeAppModelApp>();
    std::shared_ptr<DocumentHostService> hosts;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<WorkspaceService> workspace;
    // Initialised from windows, so windows has to stay declared above it: members are initialised
    // in the order of their declaration.
    std::shared_ptr<FakeWindowManagement> management = std::make_shared<FakeWindowManagement>(windows);
    std::shared_ptr<NewWindowService> newWindows;
    // Declared before settings, closer and the other members that use it. Members are destroyed in
    // reverse order, so the settings are released before the folder is deleted.
    QTemporaryDir folder;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<FakeSaveService> saves = std::make_shared<FakeSaveService>();
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakeFlyouts> flyouts = std::make_shared<FakeFlyouts>();
    std::shared_ptr<FakeFacade> facade = std::make_shared<FakeFacade>();
    std::shared_ptr<WindowCloseService> closer;
    std::vector<HostPtr> closed;
    std::shared_ptr<LastWindowClosing> lastWindowClosing = std::make_shared<LastWindowClosing>();
    std::vector<std::size_t> sessionEnds;
    ContextDocs docs;
};

TEST_F(WindowServicesTest, TheOnlyTabIsNotTornOff)
{
    const auto only = OpenTabs(1).front();
    EXPECT_FALSE(WaitFor(newWindows->TryCreateDocumentHostInNewWindow(only)));
    // Shown also counts failed builds, so 0 means the request was turned down before window
    // management was asked.
    EXPECT_EQ(management->Shown, 0);
    EXPECT_EQ(window->DocumentHosts()->ToList(), QList<HostPtr>{only});
}

TEST_F(WindowServicesTest, ATornOffTabMovesToTheNewWindowAfterItIsBuilt)
{
    const auto tabs = OpenTabs(2);
    // The tab about to leave is the one on display, so the workspace has to pick another. With two
    // tabs that can only be tabs[1].
    display->SetDocumentHost(tabs[0]);

    EXPECT_TRUE(WaitFor(newWindows->TryCreateDocumentHostInNewWindow(tabs[0])));

    EXPECT_EQ(std::dynamic_pointer_cast<IDocumentHost>(display->DocumentHost()), tabs[1]);
    EXPECT_EQ(window->DocumentHosts()->ToList(), QList<HostPtr>{tabs[1]});
    ASSERT_EQ(management->Built.size(), 1u);
    EXPECT_EQ(management->Built[0]->DocumentHosts()->ToList(), QList<HostPtr>{tabs[0]});
    // The same host object moves to the other window. Disposing it on the way out, as closing a
    // tab would, would hand the new window a dead tab.
    EXPECT_FALSE(std::dynamic_pointer_cast<DocumentHost>(tabs[0])->IsDisposed());
}

TEST_F(WindowServicesTest, AFailedWindowBuildKeepsTheTabsWhereTheyWere)
{
    const auto tabs = OpenTabs(3);
    management->FailBuild = true;

    EXPECT_FALSE(WaitFor(newWindows->TryCreateDocumentHostInNewWindow(tabs[1])));
    EXPECT_FALSE(WaitFor(newWindows->TryCreateDocumentHostsInNewWindow({tabs[0], tabs[2]})));

    // The comparison covers the order as well. If tabs[1] were taken out first and added back
    // after the failure, the list would read 0, 2, 1 and the test would fail.
    EXPECT_EQ(window->DocumentHosts()->ToList(), tabs);
    for (const auto& tab : tabs)
        EXPECT_FALSE(std::dynamic_pointer_cast<DocumentHost>(tab)->IsDisposed());
}

TEST_F(WindowServicesTest, SeveralTabsMoveTogetherAndOtherWindowsOpen)
{
    const auto tabs = OpenTabs(3);
    // The two moved tabs are not neighbours, so the one between them has to stay behind and the
    // moved ones must keep their order.
    EXPECT_TRUE(WaitFor(newWindows->TryCreateDocumentHostsInNewWindow({tabs[0], tabs[2]})));
    EXPECT_EQ(window->DocumentHosts()->ToList(), QList<HostPtr>{tabs[1]});
    EXPECT_EQ(management->Built[0]->DocumentHosts()->ToList(), (QList<HostPtr>{tabs[0], tabs[2]}));

    EXPECT_TRUE(WaitFor(newWindows->TryCreateNewWindow()));
    EXPECT_TRUE(WaitFor(newWindows->TryCreateUserFileInNewWindow(nullptr)));
    // One build for the two moved tabs, one for the empty window and one for the file. Each
    // request makes a single window, however many tabs it carries.
    EXPECT_EQ(management->Shown, 3);
}

TEST_F(WindowServicesTest, MissingServicesAreNamed)
{
    // Each case leaves out exactly one service, so the name in the error can belong to no other
    // argument. The close service is built without its last argument here, which is optional.
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[&] { NewWindowService(nullptr, management, workspace); }, "documentHostService"},
        {[&] { NewWindowService(hosts, nullptr, workspace); }, "windowManagementService"},
        {[&] { NewWindowService(hosts, management, nullptr); }, "workspaceService"},
        {[&] { WindowCloseService(hosts, nullptr, dialogs, flyouts, facade, appModel, settings, windows); }, "documentSaveService"},
        {[&] { WindowCloseService(hosts, saves, dialogs, flyouts, facade, appModel, settings, nullptr); }, "appModelWindows"},
    };
    for (const auto& [make, name] : cases) {
        SCOPED_TRACE(name.toStdString());
        try {
            make();
            // Reached when the constructor accepted the null. An exception of another type passes
            // the catch below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), name);
        }
    }
}

TEST_F(WindowServicesTest, AWindowWithoutTabsClosesAtOnce)
{
    // This is also the last window, but with no document to save or keep there is nothing to ask.
    // Open flyouts are still closed, once.
    EXPECT_TRUE(facade->UserCloses());
    EXPECT_TRUE(saves->Asked.empty());
    EXPECT_TRUE(dialogs->Dialogs.empty());
    EXPECT_EQ(flyouts->Closed, 1);
}

TEST_F(WindowServicesTest, AWindowThatIsNotTheLastClosesItsTabsWhateverTheSetting)
{
    const auto tabs = OpenTabs(2);
    // The returned pointer can be dropped because the list itself holds the window. With two
    // windows in the list, the one being closed is no longer the last.
    AppData::Window::AppModelWindow::Create(windows);
    // For a last window this setting would leave the tabs open. Here they are closed all the same,
    // since the setting is for the last window.
    SetCloseAction(WindowCloseAction::KeepDocumentHosts);

    EXPECT_TRUE(facade->UserCloses());
    ASSERT_EQ(saves->Asked.size(), 1u);
    EXPECT_EQ(saves->Asked[0], tabs);
    EXPECT_EQ(closed, (std::vector<HostPtr>{tabs[0], tabs[1]}));
    EXPECT_TRUE(dialogs->Dialogs.empty());
}

TEST_F(WindowServicesTest, TheLastWindowFollowsTheSetting)
{
    const auto tabs = OpenTabs(2);
    // The first close keeps both tabs open, which is why the second close below can work on the
    // same ones without opening new tabs.
    SetCloseAction(WindowCloseAction::KeepDocumentHosts);
    EXPECT_TRUE(facade->UserCloses());
    EXPECT_TRUE(closed.empty());

    SetCloseAction(WindowCloseAction::CloseDocumentHosts);
    EXPECT_TRUE(facade->UserCloses());
    EXPECT_EQ(closed, (std::vector<HostPtr>{tabs[0], tabs[1]}));
    EXPECT_TRUE(dialogs->Dialogs.empty());
}

TEST_F(WindowServicesTest, TheLastWindowAsksWithThreeButtonsAndACheckBox)
{
    OpenTabs(1);
    struct Case
    {
        ManagedDialogResult button;
        bool remember;
        bool closes;
        bool closesDocuments;
        WindowCloseAction stored;
    };
    // Cancelling with the box ticked must not store anything, or the next close would follow a
    // choice the user never made. Closing all without the tick acts once and also leaves the
    // setting as it was.
    const Case cases[] = {
        {ManagedDialogResult::OptionButton3, true, false, false, WindowCloseAction::PromptUser},
        {ManagedDialogResult::OptionButton2, false, true, true, WindowCloseAction::PromptUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        closed.clear();
        // A case that closed the documents leaves the window empty, and an empty window closes
        // without a dialog, so the case after it needs a fresh tab.
        if (window->DocumentHosts()->IsEmpty())
            OpenTabs(1);
        SetCloseAction(WindowCloseAction::PromptUser);
        dialogs->Answer = {c.button, c.remember};
        EXPECT_EQ(facade->UserCloses(), c.closes);
        EXPECT_EQ(!closed.empty(), c.closesDocuments);
        EXPECT_EQ(CloseAction(), c.stored);
    }
    ASSERT_EQ(dialogs->Dialogs.size(), 2u);
    EXPECT_EQ(dialogs->Dialogs[0].Texts,
              (QStringList{"Close Kestrova?",
                           "Keep your open documents for the next time you start Kestrova, or close them all now.",
                           "Keep documents open", "Close all documents", "Cancel", "Remember my choice"}));
    EXPECT_EQ(dialogs->Dialogs[0].Width, 800);
}

TEST_F(WindowServicesTest, KeepingTheSessionRememberedIsNotAskedAgain)
{
    const auto tabs = OpenTabs(1);
    // No close action is set here. The settings start from an empty folder, and the service then
    // asks.
    dialogs->Answer = {ManagedDialogResult::OptionButton1, true};
    EXPECT_TRUE(facade->UserCloses());
    EXPECT_EQ(CloseAction(), WindowCloseAction::KeepDocumentHosts);
    EXPECT_TRUE(closed.empty());

    EXPECT_TRUE(facade->UserCloses());
    // Still one dialog after two closes: the second one followed the stored choice, although the
    // fake was ready to answer again.
    EXPECT_EQ(dialogs->Dialogs.size(), 1u);
}

TEST_F(WindowServicesTest, ACancelledSavePromptKeepsTheWindowOpen)
{
    OpenTabs(1);
    saves->Answer = false;
    EXPECT_FALSE(facade->UserCloses());
    // The window is the last one and would bring up the close dialog next. That it did not shows
    // the save prompt comes first and ends the close when cancelled.
    EXPECT_TRUE(dialogs->Dialogs.empty());
    EXPECT_TRUE(closed.empty());
}

TEST_F(WindowServicesTest, AfterALayoutCycleFailureTheWindowClosesWithoutSavingOrAsking)
{
    OpenTabs(1);
    appModel->LayoutCycle = true;
    EXPECT_TRUE(facade->UserCloses());
    EXPECT_TRUE(saves->Asked.empty());
    // Even the flyouts are left alone, unlike in the close of an empty window, so this way out is
    // taken before any other step.
    EXPECT_EQ(flyouts->Closed, 0);
    EXPECT_TRUE(closed.empty());
}

// The last window's close puts the session away once the close is decided
// and its documents are closed or kept, and only then.
TEST_F(WindowServicesTest, OnlyTheLastWindowsDecidedClosePutsTheSessionAway)
{
    struct Case
    {
        const char* road;
        int tabs;
        bool otherWindow;
        bool saveGoesAhead;
        ManagedDialogResult answer;
        bool closes;
        // What sessionEnds must hold. An empty list means the quit did not run, {0} that it ran
        // with no document closed, and {2} that it ran after both were closed.
        std::vector<std::size_t> ends;
    };
    const Case cases[] = {
        {"no tab", 0, false, true, ManagedDialogResult::OptionButton1, true, {0}},
        {"keep documents open", 2, false, true, ManagedDialogResult::OptionButton1, true, {0}},
        {"close all documents", 2, false, true, ManagedDialogResult::OptionButton2, true, {2}},
        {"cancel", 2, false, true, ManagedDialogResult::OptionButton3, false, {}},
        {"save prompt cancelled", 2, false, false, ManagedDialogResult::OptionButton1, false, {}},
        {"another window stays", 2, true, true, ManagedDialogResult::OptionButton1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        // Cases that keep or cancel leave their tabs open. Without this, the two tabs of one case
        // would add to those of the next and {2} would become {4}.
        for (const auto& open : window->DocumentHosts()->ToList())
            hosts->Remove(open);
        OpenTabs(c.tabs);
        const auto other = c.otherWindow ? AppData::Window::AppModelWindow::Create(windows) : nullptr;
        saves->Answer = c.saveGoesAhead;
        // The choice is not remembered, so the setting stays at asking and each case gets its own
        // dialog.
        dialogs->Answer = {c.answer, false};
        closed.clear();
        sessionEnds.clear();

        EXPECT_EQ(facade->UserCloses(), c.closes);
        EXPECT_EQ(sessionEnds, c.ends);
        // The shared list keeps the second window alive, so letting go of the pointer is not
        // enough. Left in the list, it would stop a later case from closing the last window.
        if (other)
            windows->RemoveWindow(other);
    }
}

TEST_F(WindowServicesTest, AFailingQuitStillLetsTheLastWindowClose)
{
    // Replaces the action set in SetUp. The co_return is never reached, but it makes the lambda a
    // coroutine, so the error comes out through the task. Without it the lambda would throw right
    // at the call.
    lastWindowClosing->SetAction([]() -> SharedTask<void> {
        throw std::runtime_error("the quit failed");
        co_return;
    });
    OpenTabs(1);
    dialogs->Answer = {ManagedDialogResult::OptionButton1, false};
    EXPECT_TRUE(facade->UserCloses());
}

} // namespace

} // namespace window_services_test
} // namespace Kestrova::Services::WindowManagement
