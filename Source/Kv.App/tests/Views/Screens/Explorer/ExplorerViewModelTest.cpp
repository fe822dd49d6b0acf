// The file explorer: its part, the open-document flow, its commands and
// the keys its view installs while shown.
#include "Views/Screens/SettingsExplorerFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerView.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"

#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Views::Screens::Explorer {
namespace explorer_view_model_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::WaitFor;
using namespace ::Kestrova::Testing::SettingsExplorer;
using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Host = std::shared_ptr<Services::IDocumentHost>;

// Stands in for the workspace and records the documents it is told to show, in order. The rest of
// the interface does nothing or gives a fixed answer, so a test can tell from Shown alone which
// host was made current, and an empty list means that none was.
class ShownWorkspace final : public Services::IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    // The co_return makes this a coroutine, which is what produces the task to be awaited; an
    // empty body would return nothing.
    Shared::Types::Async::SharedTask<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    void SetDocumentHost(const Host& documentHost) override { Shown.append(documentHost); }
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return 0; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const Host&) override {}
    Shared::Types::Async::SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }
    QList<Host> Shown;
};

// Keeps the tracked open methods and screen names in call order, so tests can check how often
// something was reported as well as what.
class CountingAnalytics final : public Services::IAnalytics
{
public:
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override { Opens.append(method); }
    void TrackScreen(const QString& name) override { Screens.append(name); }
    QList<Enumerations::FileOpenMethod> Opens;
    QStringList Screens;
};

using Shortcuts = FakeShortcuts<ShortcutKeyContext, ShortcutKeyCommand>;

// Builds an explorer on recording fakes. GoogleTest makes a new fixture for each test, so the
// lists and counters start empty, but a test that loops over cases has to clear them itself.
class ExplorerViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory reads files and ui from the fixture when it is called, not here, so both
        // must still be there when the explorer makes its folders part.
        explorer = std::make_shared<ExplorerViewModel>(files, shortcuts, navigation, workspace, [this] {
            return std::make_shared<PinnedFoldersViewModel>(files, ui, PinnedFoldersViewModel::EntryFactory());
        }, analytics);
        // The callbacks stand for what the surroundings would do: leave, browse for files, and
        // open settings. An entry of nullopt in settingsAsked is a request without a section,
        // which differs from no entry at all.
        explorer->ConfigureCallbacks([this] { ++exits; }, [this] { ++browsers; },
                                     [this](std::optional<SectionType> section) { settingsAsked.append(section); });
    }
    // Runs before the fixture's members are destroyed, so the explorer lets go while its
    // collaborators and the counters captured by its callbacks still exist.
    void TearDown() override { explorer->Dispose(); }

    // Makes a host whose opening has already ended with the given status, which is what the
    // explorer goes by when it picks the document to show.
    static Host HostWith(Controllers::ContextResponseType status, const QString& name)
    {
        auto host = std::make_shared<Workspace::Testing::StatusHost>(name);
        host->SetStatus(status);
        return host;
    }

    // Declared before ui, which is given its address: members are built in this order and
    // destroyed in reverse, so the context outlives the fixture's hold on the service.
    QObject context;
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<FakeFiles> files = std::make_shared<FakeFiles>();
    std::shared_ptr<Shortcuts> shortcuts = std::make_shared<Shortcuts>();
    std::shared_ptr<FakeNavigation> navigation = std::make_shared<FakeNavigation>();
    std::shared_ptr<ShownWorkspace> workspace = std::make_shared<ShownWorkspace>();
    std::shared_ptr<CountingAnalytics> analytics = std::make_shared<CountingAnalytics>();
    std::shared_ptr<ExplorerViewModel> explorer;
    int exits = 0;
    int browsers = 0;
    QList<std::optional<SectionType>> settingsAsked;
};

TEST_F(ExplorerViewModelTest, InitialisingMakesMyFoldersAndSelectsIt)
{
    WaitFor(explorer->Activate());
    // The pointer is kept by the test so that the same part can be asked again after the explorer
    // was deactivated.
    const auto folders = explorer->PinnedFolders();
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(explorer->SelectedPart(), folders);
    EXPECT_TRUE(folders->IsActive()) << "parts follow the explorer";
    EXPECT_TRUE(explorer->IsUserFoldersActive());
    EXPECT_EQ(explorer->Id(), static_cast<int>(::Kestrova::Framework::Views::ViewType::Explorer));
    WaitFor(explorer->Deactivate());
    EXPECT_FALSE(folders->IsActive());
}

TEST_F(ExplorerViewModelTest, SeveralFilesOpenedMakeTheLastSuccessfulOneCurrent)
{
    using Status = Controllers::ContextResponseType;
    const struct
    {
        const char* Case;
        QList<Host> Opened;
        int Shown; // index into Opened, -1 for none
    } cases[] = {
        {"last of three good ones", {HostWith(Status::Successful, "a"), HostWith(Status::Successful, "b"),
                                     HostWith(Status::Successful, "c")}, 2},
        {"the last failed", {HostWith(Status::Successful, "a"), HostWith(Status::Successful, "b"),
                             HostWith(Status::Failed, "c")}, 1},
        {"none good", {HostWith(Status::Failed, "a")}, -1},
        {"cancelled picker", {}, -1},
    };
    for (const auto& c : cases) {
        // The fakes live through the whole loop; without clearing them, the document shown in one
        // case would still be listed in the next.
        workspace->Shown.clear();
        analytics->Opens.clear();
        // The capture copies the list, so the lambda has its own hosts to return whenever the
        // explorer calls it. An empty list plays the part of a cancelled picker.
        files->Browse = [opened = c.Opened] { return opened; };
        WaitFor(explorer->OpenFile());
        if (c.Shown < 0) {
            EXPECT_TRUE(workspace->Shown.isEmpty()) << c.Case;
            EXPECT_TRUE(analytics->Opens.isEmpty()) << c.Case;
        } else {
            // For a, b and a failed c the index is 1, so b alone is shown. One open is tracked for
            // the whole pick, even where three files were opened successfully.
            EXPECT_EQ(workspace->Shown, QList<Host>{c.Opened[c.Shown]}) << c.Case;
            EXPECT_EQ(analytics->Opens, QList<Enumerations::FileOpenMethod>{Enumerations::FileOpenMethod::Desktop}) << c.Case;
        }
        EXPECT_TRUE(explorer->CommandOpenFile.IsEnabled()) << c.Case;
    }
}

TEST_F(ExplorerViewModelTest, AFailingOpenIsLoggedAndTheCommandWorksAgain)
{
    // The return type has to be spelled out: the body just throws, so it would otherwise be
    // deduced as void and not fit the expected function.
    files->Browse = []() -> QList<Host> { throw std::runtime_error("picker broke"); };
    WaitFor(explorer->OpenFile());
    // The command has to be enabled again after the throw too; otherwise one broken picker would
    // leave the user unable to open files from here.
    EXPECT_TRUE(explorer->CommandOpenFile.IsEnabled());
    EXPECT_TRUE(workspace->Shown.isEmpty());
}

TEST_F(ExplorerViewModelTest, TheKeysRunTheCommandsWhileTheViewShowsAndSettingsOpensAbout)
{
    WaitFor(explorer->Activate());
    auto view = std::make_unique<ExplorerView>(explorer);
    ASSERT_NE(view->Item(), nullptr);
    EXPECT_FALSE(shortcuts->HasContext) << "not in a window yet";
    QuickWindow window(960, 640);
    // Getting a window is what makes the view install its shortcuts. Until then the context is
    // absent, although the explorer is active and the view has its item.
    view->Item()->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(shortcuts->HasContext);
    EXPECT_EQ(shortcuts->Current.Context(), ShortcutKeyContext::Explorer);
    // The four are the commands pressed below: settings, help, the open-file dialog and exit.
    EXPECT_EQ(shortcuts->Current.ShortcutCommandActions()->size(), 4u);

    EXPECT_TRUE(shortcuts->Press(ShortcutKeyCommand::ShowSettings));
    EXPECT_EQ(settingsAsked, QList<std::optional<SectionType>>{std::nullopt}) << "no section: the workspace opens About";
    EXPECT_TRUE(shortcuts->Press(ShortcutKeyCommand::ShowHelp));
    EXPECT_EQ(navigation->HelpShown, 1);
    EXPECT_TRUE(shortcuts->Press(ShortcutKeyCommand::ShowOpenFileDialog));
    // The key ends in the second callback given to ConfigureCallbacks, which counts here.
    EXPECT_EQ(browsers, 1);
    // A command that cannot run is not run by its key.
    explorer->CommandExit.SetIsEnabled(false);
    // Press still returns true, because the context has an action for this key; the disabled
    // command is what keeps exits at 0. After the view is gone, Press returns false instead.
    EXPECT_TRUE(shortcuts->Press(ShortcutKeyCommand::Exit));
    EXPECT_EQ(exits, 0);
    explorer->CommandExit.SetIsEnabled(true);
    EXPECT_TRUE(shortcuts->Press(ShortcutKeyCommand::Exit));
    EXPECT_EQ(exits, 1);

    view.reset();
    EXPECT_FALSE(shortcuts->HasContext) << "no shortcut after the view went";
    // Exactly one entry, so the context was taken out once and under the same key with which it
    // was installed.
    EXPECT_EQ(shortcuts->Removed, QList<ShortcutKeyContext>{ShortcutKeyContext::Explorer});
    EXPECT_FALSE(shortcuts->Press(ShortcutKeyCommand::ShowSettings));
}

TEST_F(ExplorerViewModelTest, TheSettingsCommandPassesAGivenSection)
{
    // The section travels as an int inside the QVariant, and the command turns it back into a
    // SectionType.
    explorer->CommandShowSettings.Execute(QVariant(static_cast<int>(SectionType::Misc)));
    // 42 is not accepted as a section, so it arrives as nullopt, just like a request that names
    // none. The settings are still asked for and the showing is still tracked.
    explorer->CommandShowSettings.Execute(QVariant(42));
    EXPECT_EQ(settingsAsked, (QList<std::optional<SectionType>>{SectionType::Misc, std::nullopt}));
    // Each showing is a view of the settings screen.
    EXPECT_EQ(analytics->Screens, (QStringList{QStringLiteral("Settings"), QStringLiteral("Settings")}));
}

TEST_F(ExplorerViewModelTest, MissingCollaboratorsAreNamed)
{
    // Runs the given call and returns the parameter name from the argument exception, or an empty
    // string when nothing was thrown. An exception of another kind passes through and fails the
    // test.
    const auto named = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            return e.ParamName();
        }
        return QString();
    };
    const ExplorerViewModel::PinnedFoldersFactory none;
    // A factory that returns null is enough for these constructions, because what the constructor
    // checks is that there is a factory, not what it makes. The navigation case below relies on
    // this to get through without an exception.
    const ExplorerViewModel::PinnedFoldersFactory some = [] { return nullptr; };
    // One collaborator is missing per call and the others are valid, so the name reported can come
    // from that one alone. Analytics is left out throughout, being an optional last argument.
    EXPECT_EQ(named([&] { ExplorerViewModel(nullptr, shortcuts, navigation, workspace, some); }), QStringLiteral("fileController"));
    EXPECT_EQ(named([&] { ExplorerViewModel(files, nullptr, navigation, workspace, some); }),
              QStringLiteral("keyboardShortcutManager"));
    EXPECT_EQ(named([&] { ExplorerViewModel(files, shortcuts, navigation, nullptr, some); }),
              QStringLiteral("parentWindowService"));
    EXPECT_EQ(named([&] { ExplorerViewModel(files, shortcuts, navigation, workspace, none); }),
              QStringLiteral("pinnedFolderViewModelFactory"));
    EXPECT_EQ(named([&] { ExplorerViewModel(files, shortcuts, nullptr, workspace, some); }), QString())
        << "help is optional";
    // Here the object is the fixture's finished explorer: the argument is checked by the later
    // call, not by the constructor.
    EXPECT_EQ(named([&] { explorer->FinalizeConstruction(nullptr); }), QStringLiteral("main"));
}

} // namespace

} // namespace explorer_view_model_test
} // namespace Kestrova::Views::Screens::Explorer
