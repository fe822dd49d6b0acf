// The workspace's window side: reached as IMain per window, the tool
// selector and edit-mode flags, the selection mode with the shortcut
// contexts it swaps, full screen through the window, the displayed tab's
// long operation and the online-document view.
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel/AppData/Window/DocumentHostToDocBuilderArgs.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.App/Views/Workspace/WorkspaceMainRegistration.h"
#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"

#include "KvTesting/Document/OnlineDocument.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_window_state_test {

namespace {

using Enumerations::ToolSelectorType;
using Enumerations::ToolsDrawerState;
using Enumerations::UtilityFeaturesDisplayLocation;
using Kestrova::Testing::WaitFor;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;
using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Canvas::Tools::Model::KvPdfTool;

// Each call handles events already pending, and the further rounds give work that one round queues
// a chance to run in a later one. The count is fixed, so this doesn't wait for something slow:
// where a task must have finished, the tests use WaitFor, and the tab-closing test repeats Drain
// until its condition holds.
void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The edit mode and the tools, raising the edit mode's changes.
class EditCanvas final : public Shared::Canvas::Model::UI::State::UnusedCanvasModelUI
{
public:
    std::shared_ptr<KvPdfTool> CurrentTool() const override { return Current; }
    std::shared_ptr<KvPdfTool> PreviousTool() const override { return nullptr; }
    // Unlike SetActiveEditMode this raises nothing, so a change of tool reaches no subscriber
    // through this fake. The favourite-tool test reads Current directly instead.
    void SetCurrentTool(std::shared_ptr<KvPdfTool> tool) override { Current = std::move(tool); }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    SelectedElements& SelectedAnnotations() override { return Selected; }
    EditMode ActiveEditMode() const override { return Mode; }
    // The value is stored before the event goes out, so a handler that reads ActiveEditMode back
    // sees the new mode. The event is raised even when the value is unchanged, and the selection
    // test relies on that by setting None twice.
    void SetActiveEditMode(EditMode value) override
    {
        Mode = value;
        PropertyChanged.Raise(QStringLiteral("ActiveEditMode"));
    }

    std::shared_ptr<KvPdfTool> Current;
    EditMode Mode = EditMode::None;
    SelectedElements Selected;
};

// Keeps which contexts were made current and which removed.
class RecordingShortcuts final
    : public Shared::Services::Keyboard::IKeyboardShortcutManager<ShortcutKeyContext, ShortcutKeyCommand>
{
public:
    // The set is told apart only by its size: exactly one action is written as "selection", any
    // other number as "workspace". One action without fallback gives "set selection", with
    // fallback "set selection fallback". Giving the selection's context a second key would make it
    // appear here as "workspace" and break the expected lists.
    void SetCurrentContext(const Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>& set,
                           bool allowFallback) override
    {
        // The selection's context acts on one key only.
        Calls << QStringLiteral("set %1%2")
                     .arg(set.ShortcutCommandActions()->size() == 1 ? QStringLiteral("selection") : QStringLiteral("workspace"),
                          allowFallback ? QStringLiteral(" fallback") : QString());
    }
    // The context is written as its enum number, so the "remove 1" strings in the tests depend on
    // the order of ShortcutKeyContext's values.
    void RemoveContext(ShortcutKeyContext context) override
    {
        Calls << QStringLiteral("remove %1").arg(static_cast<int>(context));
    }
    // These calls leave no trace in Calls, so the exact lists in the tests compare context changes
    // and nothing else.
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}

    QStringList Calls;
};

// Keeps the edit modes it is given.
class EditModeDocumentViewModel final : public IDocumentViewModel
{
public:
    explicit EditModeDocumentViewModel(QUuid id) : _id(id) {}
    QUuid GetDocId() const override { return _id; }
    double Scale() const override { return 1.0; }
    void SetScale(double) override {}
    SharedTask<void> Initialize() override { co_return; }
    void Dispose() override {}
    // Every call is appended, repeated modes included. A test that compares the whole vector
    // therefore also proves that no mode was forwarded twice.
    void SetEditMode(EditMode mode) override { Modes.push_back(mode); }
    void GotoAnnotation(const WorkspaceAnnotation& annotation) override { Shown.push_back(annotation); }
    void SetUserNotifiedDocIsReadOnly(bool value) override { Notified = value; }

    std::vector<EditMode> Modes;
    std::vector<WorkspaceAnnotation> Shown;
    bool Notified = false;

private:
    QUuid _id;
};

// The launch and explorer calls complete without being counted, so Helps rises through ShowHelp
// alone.
class HelpNavigation final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString) override { co_return; }
    SharedTask<void> LaunchUri(QUrl) override { co_return; }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override
    {
        ++Helps;
        co_return;
    }
    int Helps = 0;
};

// Opens every cloud document as an online one over its PDF.
class WrappingOnlineDocuments final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    // The ids and names are ignored; the PDF handed in is moved into the wrapper, and the result
    // is what makes a ContextDoc built with this factory report itself as online.
    SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument> pdf, QString) override
    {
        co_return Kestrova::Testing::Document::OnlineDocument::Wrap(std::move(pdf));
    }
};

// The view model under test runs over real settings, chrome, UI and tools state, with fakes at its
// borders: canvas, shortcuts, window, navigation and cloud calls. A test changes the shared state
// or calls the view model, drains the event loop, then reads the view model's flags or what the
// fakes recorded. GoogleTest builds a new fixture per test, so nothing recorded carries over.
class WorkspaceWindowStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both files lie in this fixture's own temporary folder, so a setting changed by one test
        // can't reach another or the user's real settings.
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        // The same settings and chrome objects go into the UI model here and into the command
        // services below. That sharing is what lets a test set a value on chrome, ui or settings
        // and see the view model react.
        chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
        ui = std::make_shared<AppData::UI::AppModelUI>(
            settings, std::make_shared<AppData::UI::DocumentHostDisplay>(),
            std::make_shared<AppData::UI::ActiveScreenState>(), chrome,
            std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
            std::make_shared<Kestrova::Services::Tools::ToolbarState>());
        viewModel = std::make_shared<WorkspaceViewModel>(w.MakeServices());
        // The factory keeps the last document view model it made in documentVM, which is null
        // until a document is first shown. Tests that read it assert that it is not null after
        // Show, which also proves that the factory ran.
        viewModel->FinalizeConstruction([this](const std::shared_ptr<ContextDoc>& doc) {
            documentVM = std::make_shared<EditModeDocumentViewModel>(doc->DocId());
            return documentVM;
        });
        // This starts from the fakes' full set and replaces only the services this fixture
        // supplies itself. The others stay fakes, such as the light-dismiss and analytics services
        // that tests read through commands.
        auto services = commands.Services();
        services.CanvasModel = canvas;
        services.AppModelUI = ui;
        services.ChromeState = chrome;
        services.Settings = settings;
        services.Navigation = navigation;
        tools = std::make_shared<Kestrova::Services::Tools::ToolsState>(settings);
        services.ToolsState = tools;
        viewModel->SetCommandServices(services);
        WorkspaceWindowServices window;
        window.CloudState = cloudState;
        window.WindowFacade = facade;
        window.Shortcuts = shortcuts;
        window.OperatingSystemInfo = std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>();
        // The id and name are joined with a space, so opening "Plans" with id "cloud-7" is
        // recorded as "cloud-7 Plans".
        window.OpenCloudDocument = [this](QString cloudId, QString name) -> SharedTask<void> {
            CloudOpens << cloudId + QStringLiteral(" ") + name;
            co_return;
        };
        // This stands in for the cloud export and takes its outcome from ExportWrites. The id is
        // recorded before the outcome is chosen, so a failed export counts as an attempt too. The
        // stop token is not looked at, so cancelling has no effect here.
        window.ExportCloudDocument = [this](QString cloudId, std::shared_ptr<Shared::Services::Storage::IFile> file,
                                            std::shared_ptr<Kestrova::Services::DocumentOperationManager> operation,
                                            std::stop_token) -> SharedTask<void> {
            CloudExports << cloudId;
            if (ExportWrites) {
                // The text is written and awaited before the operation is marked complete, so code
                // that reacts to the completion finds the file already filled.
                auto writing = file->WriteText(QStringLiteral("%PDF-exported"));
                co_await writing;
                operation->SetOperationCompletedSuccessfully([] {}, QStringLiteral("Open Export"));
            } else {
                // The file is left unwritten on this path, so a caller that still sent it on would
                // be sending a file without the export's text.
                operation->SetOperationCompletedWithFailure(QString(), [] {}, QStringLiteral("Retry"));
            }
        };
        // The window services go in before Activate because activation already uses them: it makes
        // the workspace's shortcut context current through shortcuts.
        viewModel->SetWindowServices(window);
        WaitFor(viewModel->Activate());
        notified.clear();
        // The subscription comes after activation, so notified holds only names raised from here
        // on, in order and with repeats. The handler captures this fixture, which is why TearDown
        // disconnects it first.
        connection = viewModel->PropertyChanged.Subscribe([this](const QString& name) { notified << name; });
    }
    // The order matters. The handler is disconnected before the view model goes, so nothing is
    // added to notified during its destruction. The final Drain then runs work still queued while
    // the fixture's fakes and state are alive, since members are destroyed only after TearDown
    // returns. A test may already have reset viewModel; a second reset does nothing.
    void TearDown() override
    {
        connection.Disconnect();
        viewModel.reset();
        Drain();
    }
    // This makes the host the displayed tab by its document id and drains, so that what the switch
    // queued can run before the caller looks. It returns the same host, which lets a test create,
    // show and keep one in a single expression.
    HostPtr Show(const HostPtr& host)
    {
        w.workspace->SetDocumentHostById(host->DocId());
        Drain();
        return host;
    }

    // Members are destroyed in reverse order of declaration. The folder is declared first so that
    // it is removed last, after the objects that were given paths inside it.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome;
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    std::shared_ptr<Kestrova::Services::Tools::ToolsState> tools;
    WorkspaceWindow w;
    CommandServiceFakes commands;
    std::shared_ptr<EditCanvas> canvas = std::make_shared<EditCanvas>();
    std::shared_ptr<RecordingShortcuts> shortcuts = std::make_shared<RecordingShortcuts>();
    std::shared_ptr<Services::FakeWindowFacade> facade = std::make_shared<Services::FakeWindowFacade>();
    std::shared_ptr<HelpNavigation> navigation = std::make_shared<HelpNavigation>();
    // Nobody is signed in until a test says so.
    std::shared_ptr<AppData::User::AppCloudState> cloudState =
        std::make_shared<AppData::User::AppCloudState>(std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>());
    std::shared_ptr<WorkspaceViewModel> viewModel;
    // This is the latest one made by the factory in SetUp; showing another document may replace
    // it, so read it after Show.
    std::shared_ptr<EditModeDocumentViewModel> documentVM;
    QStringList CloudOpens;
    QStringList CloudExports;
    // True makes the fake export write its text and succeed; false makes it fail and write
    // nothing.
    bool ExportWrites = true;
    QStringList notified;
    Shared::Types::Framework::EventConnection connection;
};

// This test builds its own container and doesn't use the fixture's viewModel. The view model is
// registered once per window scope, so within a window both ways of resolving must give one
// object, while two windows must give two.
TEST_F(WorkspaceWindowStateTest, EachWindowReachesItsOwnWorkspaceAsIMain)
{
    auto container = Shared::Services::DependencyInjection::Container::Create();
    using Shared::Services::DependencyInjection::ContainerScope;
    using Shared::Services::DependencyInjection::Lifetime;
    container->Register<WorkspaceViewModel>(Lifetime::Scoped(ContainerScope::Window),
                                            [this](const auto&) { return w.MakeViewModel(); });
    RegisterWorkspaceMain(*container);
    auto first = container->OpenScope(ContainerScope::Window);
    auto second = container->OpenScope(ContainerScope::Window);
    const auto main = first->Resolve<IMain>();
    // The cast to the IMain base comes before the comparison because a base subobject can have
    // another address than the whole object; comparing raw addresses could fail for the same view
    // model.
    EXPECT_EQ(main.get(), static_cast<IMain*>(first->Resolve<WorkspaceViewModel>().get()));
    EXPECT_NE(main, second->Resolve<IMain>());
    EXPECT_FALSE(main->DefaultPresentationMode().Value().has_value());
    EXPECT_FALSE(main->DefaultPageViewMode().Value().has_value());
    // The counts are pinned, so adding or removing a colour or a page size means changing these
    // numbers as well.
    EXPECT_EQ(main->GetColorOptions().size(), 11u);
    EXPECT_EQ(main->GetPageSizes().size(), 14u);

    auto workspace = first->Resolve<WorkspaceViewModel>();
    // The view model is activated through its own type and the file then opened through IMain.
    // Both reach the same object, so the open runs on an active workspace.
    WaitFor(workspace->Activate());
    const auto response = WaitFor(main->OpenFile(WorkspaceWindow::File(QStringLiteral("Atlas.pdf")), true));
    EXPECT_TRUE(response.IsSuccessful());
    // The whole list is compared, so this also rules out a second tab being opened for the same
    // file.
    EXPECT_EQ(w.TabNames(), QStringList{QStringLiteral("Atlas.pdf")});
    // The scopes are closed while w, which the registration's lambda uses to make the view models,
    // is still alive.
    first->Dispose();
    second->Dispose();
}

TEST_F(WorkspaceWindowStateTest, HelpOpensTheSupportCentre)
{
    viewModel->GetCommandShowHelp().Execute({});
    Drain();
    EXPECT_EQ(navigation->Helps, 1);
}

TEST_F(WorkspaceWindowStateTest, ToolSelectorFlagsFollowTheSelectorAndTheDrawer)
{
    // The radial menu's flag depends on the selector alone, while the tab stop needs the plain
    // Toolbar selector and an open drawer together. RadialMenuAndToolbar with an open drawer
    // therefore gives a radial menu and no tab stop.
    struct Row
    {
        ToolSelectorType Selector;
        ToolsDrawerState Drawer;
        bool RadialMenu;
        bool TabStop;
    };
    const Row rows[] = {
        {ToolSelectorType::RadialMenu, ToolsDrawerState::Open, true, false},
        {ToolSelectorType::RadialMenuAndToolbar, ToolsDrawerState::Open, true, false},
        {ToolSelectorType::Toolbar, ToolsDrawerState::Open, false, true},
        {ToolSelectorType::Toolbar, ToolsDrawerState::Closed, false, false},
        {ToolSelectorType::None, ToolsDrawerState::Open, false, false},
        {ToolSelectorType::RadialMenu, ToolsDrawerState::Closed, true, false},
    };
    // The rows share one view model, so each starts from the state the last one left. Between the
    // third and fourth rows the selector stays Toolbar and only the drawer closes, so there the
    // drawer's change alone must turn the tab stop from true to false.
    for (const auto& row : rows) {
        // The drawer first: the selector's change must recompute the tab stop too.
        ui->SetToolsDrawerState(row.Drawer);
        ui->SetActiveToolSelector(row.Selector);
        Drain();
        EXPECT_EQ(viewModel->IsVisibleRadialMenu(), row.RadialMenu) << static_cast<int>(row.Selector);
        EXPECT_EQ(viewModel->IsTabStopAllowedToolsDrawer(), row.TabStop)
            << static_cast<int>(row.Selector) << " " << static_cast<int>(row.Drawer);
    }
}

TEST_F(WorkspaceWindowStateTest, EditModeFlagsFollowTheCanvasAndTheUtilityBar)
{
    // The page indicator's flag needs both its edit mode and the floating overlays; the zoom flag
    // follows its mode wherever the utilities are shown. PageIndicator with UtilityBar therefore
    // gives false for both, while ZoomLevel with UtilityBar still gives true.
    struct Row
    {
        EditMode Mode;
        UtilityFeaturesDisplayLocation Utilities;
        bool PageIndicator;
        bool ZoomLevel;
    };
    const Row rows[] = {
        {EditMode::PageIndicator, UtilityFeaturesDisplayLocation::FloatingOverlays, true, false},
        {EditMode::PageIndicator, UtilityFeaturesDisplayLocation::UtilityBar, false, false},
        {EditMode::ZoomLevel, UtilityFeaturesDisplayLocation::UtilityBar, false, true},
        {EditMode::ZoomLevel, UtilityFeaturesDisplayLocation::FloatingOverlays, false, true},
        {EditMode::TextAnnotationOnPage, UtilityFeaturesDisplayLocation::FloatingOverlays, false, false},
        {EditMode::None, UtilityFeaturesDisplayLocation::FloatingOverlays, false, false},
    };
    for (const auto& row : rows) {
        // The location is set before the mode, so the flags are recomputed with the row's location
        // in place. The fake canvas raises its event even when a row repeats the last mode, as the
        // second and fourth rows do.
        chrome->SetUtilityDisplayLocation(row.Utilities);
        canvas->SetActiveEditMode(row.Mode);
        Drain();
        EXPECT_EQ(viewModel->IsEditModePageIndicator(), row.PageIndicator) << static_cast<int>(row.Mode);
        EXPECT_EQ(viewModel->IsEditZoomLevel(), row.ZoomLevel) << static_cast<int>(row.Mode);
        // The flags came from the canvas: nothing is written back.
        EXPECT_EQ(canvas->Mode, row.Mode);
    }
}

TEST_F(WorkspaceWindowStateTest, TheViewsEditFlagsSetTheCanvas)
{
    // The canvas is read without a Drain in between, so the setter has to write the mode through
    // at once.
    viewModel->SetIsEditModePageIndicator(true);
    EXPECT_EQ(canvas->Mode, EditMode::PageIndicator);
    // The canvas holds one mode at a time, so turning zoom editing on replaces PageIndicator, and
    // the other flag falls without being cleared by the view.
    viewModel->SetIsEditZoomLevel(true);
    Drain();
    EXPECT_EQ(canvas->Mode, EditMode::ZoomLevel);
    EXPECT_FALSE(viewModel->IsEditModePageIndicator());
    // Clearing the flag of the current mode takes the canvas back to None, not to the
    // PageIndicator mode that came before.
    viewModel->SetIsEditZoomLevel(false);
    Drain();
    EXPECT_EQ(canvas->Mode, EditMode::None);
}

TEST_F(WorkspaceWindowStateTest, ASelectionSwapsTheShortcutContextAndHidesTheRadialMenuUntilItEnds)
{
    ui->SetActiveToolSelector(ToolSelectorType::RadialMenu);
    // A document has to be shown first, because the edit modes are also forwarded to its view
    // model and checked there.
    Show(w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Links"))));
    ASSERT_NE(documentVM, nullptr);
    // SetUp's activation has already recorded a context change, so the list is emptied to leave
    // only what the selection causes.
    shortcuts->Calls.clear();

    canvas->SetActiveEditMode(EditMode::PageSelection);
    Drain();
    EXPECT_TRUE(viewModel->IsInSelectionMode());
    EXPECT_FALSE(viewModel->IsVisibleRadialMenu());
    // Switching the selection's kind enters it again.
    canvas->SetActiveEditMode(EditMode::AreaSelection);
    Drain();
    canvas->SetActiveEditMode(EditMode::None);
    Drain();
    // The canvas raises its event again although the mode is already None. Leaving a selection
    // that has ended must do nothing, so this second None adds no entry to Calls and none to
    // Modes.
    canvas->SetActiveEditMode(EditMode::None);
    Drain();
    // The six entries are three pairs, each a removal followed by a new context: entering
    // PageSelection, switching to AreaSelection, and returning to None, which brings the
    // workspace's context back.
    const QStringList expected{QStringLiteral("remove 1"), QStringLiteral("set selection"), QStringLiteral("remove 1"),
                               QStringLiteral("set selection"), QStringLiteral("remove 1"),
                               QStringLiteral("set workspace")};
    EXPECT_EQ(shortcuts->Calls, expected);
    EXPECT_EQ(documentVM->Modes, (std::vector<EditMode>{EditMode::PageSelection, EditMode::AreaSelection, EditMode::None}));
    EXPECT_FALSE(viewModel->IsInSelectionMode());
    EXPECT_TRUE(viewModel->IsVisibleRadialMenu());
}

TEST_F(WorkspaceWindowStateTest, ActivationMakesTheWorkspaceContextCurrentAndDeactivationRemovesIt)
{
    // SetUp has already activated the workspace once, so its entry is dropped before the cycle is
    // measured. The exact list then allows one removal and one new context, in that order.
    shortcuts->Calls.clear();
    WaitFor(viewModel->Deactivate());
    WaitFor(viewModel->Activate());
    EXPECT_EQ(shortcuts->Calls, (QStringList{QStringLiteral("remove 1"), QStringLiteral("set workspace")}));
}

TEST_F(WorkspaceWindowStateTest, FullScreenGoesThroughTheWindowAndFollowsIt)
{
    ASSERT_NE(viewModel->WorkspaceOperationsItem(), nullptr);
    viewModel->CommandToggleFullscreen.Execute({});
    Drain();
    // The expected number comes from the view item's own constant, so changing that constant
    // doesn't need a change here.
    EXPECT_EQ(facade->Attempts, WorkspaceOperationsViewItem::FullScreenAttempts);
    EXPECT_TRUE(viewModel->IsFullScreenMode());
    EXPECT_TRUE(notified.contains(QStringLiteral("IsFullScreenMode")));
    // The system's own controls leave full screen.
    facade->FullScreen.SetValue(false);
    Drain();
    EXPECT_FALSE(viewModel->IsFullScreenMode());
    // A window that refuses stays as it is.
    facade->Accepts = false;
    viewModel->CommandToggleFullscreen.Execute({});
    Drain();
    EXPECT_FALSE(viewModel->IsFullScreenMode());
    EXPECT_FALSE(facade->FullScreen.Value());
}

TEST_F(WorkspaceWindowStateTest, TheOperationHandlerMovesToANewManager)
{
    // The cast reaches the concrete host, through which this test sets and reads the operation
    // manager.
    const auto host = std::dynamic_pointer_cast<Services::DocumentHost>(
        Show(w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Report")))));
    ASSERT_NE(host, nullptr);
    auto first = std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), DocumentOperationType::Exporting, QStringLiteral("One"));
    auto second = std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), DocumentOperationType::Exporting, QStringLiteral("Two"));
    host->SetOperationManager(first);
    // One running operation per tab: the first ends before the next comes.
    first->SetOperationCompletedSuccessfully();
    host->SetOperationManager(second);
    Drain();
    EXPECT_TRUE(viewModel->IsVisibleDocumentOperationManager());
    // The first manager was replaced above, so its request for removal must have no effect. If the
    // view model still listened to it, this would clear the host's manager and the second
    // operation would vanish from the tab.
    first->FlagForRemoval();
    Drain();
    EXPECT_EQ(host->OperationManager(), second) << "the old manager is no longer heard";
    // The current manager's request is the one that counts: it empties the host's slot and hides
    // the operation view.
    second->FlagForRemoval();
    Drain();
    EXPECT_EQ(host->OperationManager(), nullptr);
    EXPECT_FALSE(viewModel->IsVisibleDocumentOperationManager());
}

TEST_F(WorkspaceWindowStateTest, OnlyAFailedDownloadOffersToOpenThatCloudDocumentAgain)
{
    // The second value says whether a failure of that kind should offer a retry. Only Retrieving
    // has one, since there the failed step was fetching the document itself.
    const std::pair<DocumentOperationType, bool> rows[] = {
        {DocumentOperationType::Retrieving, true},
        {DocumentOperationType::Exporting, false},
        {DocumentOperationType::Uploading, false},
    };
    for (const auto& [type, retries] : rows) {
        CloudOpens.clear();
        // The host has a cloud id and no document, as a tab has while its document is still being
        // fetched.
        const auto host = std::dynamic_pointer_cast<Services::DocumentHost>(
            Show(w.hosts->CreateWithoutDocument(QStringLiteral("Plans"), QStringLiteral("cloud-7"), nullptr)));
        ASSERT_NE(host, nullptr);
        auto manager = std::make_shared<DocumentOperationManager>(std::make_shared<::Kestrova::Services::InlineUIThreadService>(), type, QStringLiteral("Download"));
        host->SetOperationManager(manager);
        Drain();
        // Only a reason is passed and no further action. When IsFurtherAction is true afterwards,
        // the view model added the retry itself on hearing of the failure.
        manager->SetOperationCompletedWithFailure(QStringLiteral("No network"));
        Drain();
        EXPECT_EQ(manager->IsFurtherAction(), retries) << static_cast<int>(type);
        EXPECT_EQ(manager->FailureReason(), QStringLiteral("No network"));
        if (retries) {
            EXPECT_EQ(manager->FurtherActionText(), QStringLiteral("Retry"));
            // The retry must carry this tab's own cloud id and name to the cloud opener, hence the
            // exact "cloud-7 Plans".
            manager->FurtherActionCommand.Execute({});
            Drain();
            EXPECT_EQ(CloudOpens, QStringList{QStringLiteral("cloud-7 Plans")});
        }
        // The tab is removed so that the next row, which uses the same cloud id, starts without
        // it.
        w.hosts->Remove(host);
        Drain();
    }
}

TEST_F(WorkspaceWindowStateTest, AClosedCloudTabReopensThroughTheCloudByItsIdAndName)
{
    w.closed->Records << Services::ClosedDocumentHostData(QStringLiteral("cloud-9"), QUuid::createUuid(),
                                                          QStringLiteral("Budget"), QString());
    WaitFor(viewModel->ReopenLastDocumentHost());
    EXPECT_EQ(CloudOpens, QStringList{QStringLiteral("cloud-9 Budget")});
    // Reopening takes the record off the list, so the second call finds nothing and the number of
    // cloud opens stays at one.
    EXPECT_TRUE(w.closed->Records.isEmpty());
    WaitFor(viewModel->ReopenLastDocumentHost());
    EXPECT_EQ(CloudOpens.size(), 1);
}

TEST_F(WorkspaceWindowStateTest, EachClosedTabIsReportedAndTheTabCommandsCloseOpenMenusFirst)
{
    QList<HostPtr> tabs;
    for (int i = 0; i < 3; ++i)
        tabs << w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Tab %1").arg(i)));
    Show(tabs[0]);
    // Creating and showing the tabs may have been recorded already; the reset leaves only what the
    // commands below cause.
    commands.Reset();

    // The counts are compared with this starting value. Each of the four commands must raise it by
    // exactly one, so a command that dismisses twice fails as surely as one that doesn't dismiss.
    const int before = commands.lightDismiss->Dismissed;
    viewModel->DoCloseDocumentHost(tabs[0], false);
    // Closing is started here without a task to wait on, so the loop drains until two tabs are
    // left. It gives up after 100 tries, and the assertion below then fails instead of the test
    // hanging.
    for (int i = 0; i < 100 && w.window->DocumentHosts()->Count() != 2; ++i)
        Drain();
    ASSERT_EQ(w.window->DocumentHosts()->Count(), 2);
    EXPECT_EQ(commands.lightDismiss->Dismissed, before + 1);
    EXPECT_EQ(commands.analytics->Events, QStringList{QStringLiteral("Save and Close Document")});

    viewModel->DoReopenLastDocumentHost();
    Drain();
    EXPECT_EQ(commands.lightDismiss->Dismissed, before + 2);
    viewModel->DoCloseDocumentHosts({tabs[1]});
    Drain();
    EXPECT_EQ(commands.lightDismiss->Dismissed, before + 3);
    viewModel->DoCloseAllButThisDocumentHost(tabs[2]);
    Drain();
    EXPECT_EQ(commands.lightDismiss->Dismissed, before + 4);
}

TEST_F(WorkspaceWindowStateTest, AFailingExportPickerIsLoggedWithTheDocumentAndTheExportEnds)
{
    using Shared::Diagnostics::Logging::Logger;
    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Logger::Attach(log);
    const auto host = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Plan"), QStringLiteral("cloud-5")));
    ASSERT_TRUE(host->IsCloud());
    // The gate already holds an exception when the export reaches the picker, so the picker fails
    // as if the system had thrown.
    w.fileSystem->PickerGate.emplace();
    w.fileSystem->PickerGate->TrySetException(std::make_exception_ptr(std::runtime_error("no picker here")));
    commands.Reset();

    auto exporting = viewModel->ExportDocumentHost(host);
    // The picker's exception must be handled inside the export. Were it to leave the task, WaitFor
    // would rethrow it here.
    EXPECT_NO_THROW(WaitFor(std::move(exporting)));
    Logger::Detach(log);
    // The entry must be an error and carry the message, the key and the document's id. Exactly one
    // is expected, so the same failure logged again at a second level would fail the test.
    const auto logged = std::count_if(log->Entries.begin(), log->Entries.end(), [](const auto& entry) {
        const QString line = entry.Line();
        return entry.IsError && line.contains(QStringLiteral("Failed to export cloud document")) &&
               line.contains(QStringLiteral("documentId")) && line.contains(QStringLiteral("cloud-5"));
    });
    // The recorded lines serve only as the failure message, so that a wrong count shows what was
    // logged instead.
    QStringList lines;
    for (const auto& entry : log->Entries)
        lines << entry.Line();
    EXPECT_EQ(logged, 1) << lines.join('\n').toStdString();
    // The picker comes before the export, so its failure must leave the cloud call unmade and the
    // export event unreported.
    EXPECT_TRUE(CloudExports.isEmpty());
    EXPECT_FALSE(commands.analytics->Events.contains(QStringLiteral("Export Online Document")));
}

TEST_F(WorkspaceWindowStateTest, PageHistoryAndThePreviousArrowReachTheChrome)
{
    const auto item = viewModel->WorkspaceOperationsItem();
    ASSERT_NE(item, nullptr);
    // The first argument is back and the second forward. The two calls use opposite values, so
    // swapped or stale flags would show.
    viewModel->PageNavigationDetailsChanged(true, false);
    EXPECT_TRUE(item->IsHistoryBackAvailable());
    EXPECT_FALSE(item->IsHistoryForwardAvailable());
    viewModel->PageNavigationDetailsChanged(false, true);
    EXPECT_FALSE(item->IsHistoryBackAvailable());
    EXPECT_TRUE(item->IsHistoryForwardAvailable());

    // The side bar keeps its void only while the previous arrow shows.
    Show(w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Plan"), QStringLiteral("cloud-5"))));
    // In single-page layout, page 2 of 3 has a page before it, so the arrow shows. Page 1 has
    // none, so the arrow goes and takes the side bar's permission with it.
    viewModel->SetActiveDocumentPageCount(3);
    viewModel->SetDocumentLayoutMode(Shared::Document::Enumerations::DocLayoutMode::Single);
    viewModel->SetActiveDocumentActivePageNumber(2);
    ASSERT_TRUE(viewModel->IsVisibleDocumentNavigationPrevious());
    EXPECT_TRUE(chrome->IsProximityShowVoidAllowedLeftSideBar());
    viewModel->SetActiveDocumentActivePageNumber(1);
    EXPECT_FALSE(viewModel->IsVisibleDocumentNavigationPrevious());
    EXPECT_FALSE(chrome->IsProximityShowVoidAllowedLeftSideBar());
}

TEST_F(WorkspaceWindowStateTest, TheRadialMenusWayToAllToolsShowsTheToolbar)
{
    // This is a one-way switch and not a toggle: each starting selector ends as Toolbar alone, so
    // RadialMenuAndToolbar loses its radial menu too.
    for (const auto from : {ToolSelectorType::RadialMenu, ToolSelectorType::RadialMenuAndToolbar, ToolSelectorType::None}) {
        ui->SetActiveToolSelector(from);
        viewModel->DoCommandShowToolsDrawer();
        EXPECT_EQ(ui->ActiveToolSelector(), ToolSelectorType::Toolbar) << static_cast<int>(from);
    }
}

TEST_F(WorkspaceWindowStateTest, EachToolbarToggleCountsTowardsItsUseCount)
{
    const QString toggle = QStringLiteral("ToolbarToggle");
    // The count is compared with its starting value, so the test doesn't depend on it being zero.
    // Two toggles undo each other on screen but must still count as two uses.
    const int before = settings->GetUseCountByName(toggle);
    viewModel->DoToggleToolbar();
    viewModel->DoToggleToolbar();
    EXPECT_EQ(settings->GetUseCountByName(toggle), before + 2);
}

TEST_F(WorkspaceWindowStateTest, ALocalDocumentIsNeverShownAsOnlineButUnavailable)
{
    // Nobody is signed in (no cloud state at all).
    Show(w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Local"))));
    // Without a shown document both flags could be false for the wrong reason, so the document is
    // confirmed first.
    ASSERT_NE(viewModel->ActiveContextDoc(), nullptr);
    EXPECT_FALSE(viewModel->IsVisibleDocumentViewOnlineButUnavailable());
    EXPECT_FALSE(viewModel->IsVisibleDocumentViewMigratingDocument());
}

// A cloud tab shown while nobody is signed in shows its "sign in" view over
// the document; signing in from it takes the view away at once, not when
// another tab is picked.
TEST_F(WorkspaceWindowStateTest, OnlineUnavailableFollowsSignIn)
{
    using Shared::Services::Storage::DirectoryWrapper;
    using Shared::Services::Storage::FileWrapper;
    using Shared::Services::Storage::StorageType;
    // The user's file and the scratch copy get separate folders, so the document's working files
    // don't mix with its source.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("user"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("scratch"))));
    const QString path = dir.filePath(QStringLiteral("user/Plans.pdf"));
    kit_test::write_file(path.toStdString(), kit_test::text_pdf(1));
    const auto stub = Services::ContextDocs::Stub(QStringLiteral("Plans"), QStringLiteral("cloud-7"));
    auto pdf = std::make_shared<Kestrova::Services::PdfTron::PdfFileService>();
    // The editor factory below captures this by reference, so it must outlive any use of that
    // factory. The document is disposed at the end of the test, before this local goes out of
    // scope.
    Services::AuthorSettings author;
    auto doc = std::make_shared<ContextDoc>(
        stub,
        Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(std::make_shared<FileWrapper>(path, StorageType::External),
                                                                  stub.SourceFileAccessToken),
        std::make_shared<WrappingOnlineDocuments>(),
        [pdf](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
            return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdf);
        },
        [&author](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
            return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved, author);
        });
    // The scratch directory is set up before the PDF is asked for. The document is checked for
    // being online only after that, once the factory has had a PDF to wrap.
    WaitFor(doc->InitializeScratchDirectoryAsync(
        std::make_shared<DirectoryWrapper>(dir.filePath(QStringLiteral("scratch")), StorageType::LocalState)));
    WaitFor(doc->EnsurePdfDocIsReady());
    ASSERT_TRUE(doc->IsOnline());
    doc->SetDisplayName(stub.DisplayName);

    Show(w.hosts->CreateWithDocument(doc));
    ASSERT_EQ(viewModel->ActiveContextDoc(), doc);
    EXPECT_TRUE(viewModel->IsVisibleDocumentViewOnlineButUnavailable()) << "nobody is signed in";

    // Names raised while the tab was being shown are dropped, so finding the flag's name later
    // proves that signing in raised it.
    notified.clear();
    // Nothing but the cloud state changes here: no tab is picked and no document reopened, so the
    // view model has to be listening to the sign-in itself.
    cloudState->SetUser(Cloud::Data::AuthenticatedUser(QStringLiteral("user-1"), QStringLiteral("Ada"),
                                                       QStringLiteral("Byron"), QString(), QStringLiteral("ada@example.test"),
                                                       QString(), QString()));
    Drain();
    EXPECT_FALSE(viewModel->IsVisibleDocumentViewOnlineButUnavailable()) << "signed in from the tab";
    EXPECT_TRUE(notified.contains(QStringLiteral("IsVisibleDocumentViewOnlineButUnavailable")));
    EXPECT_EQ(viewModel->ActiveContextDoc(), doc) << "the same tab, still shown";

    // The view model is released first so that it no longer holds the document when it is
    // disposed. Outstanding saves are waited for before Dispose, so none is still writing when the
    // document closes. TearDown's own reset then finds nothing left to release.
    viewModel.reset();
    Drain();
    WaitFor(doc->WaitForOutstandingSaves());
    doc->Dispose();
}

TEST_F(WorkspaceWindowStateTest, TheChromesDocumentActionsReachTheShownDocument)
{
    const auto item = viewModel->WorkspaceOperationsItem();
    ASSERT_NE(item, nullptr);
    // Without a shown document they do nothing.
    item->DoSelectAnnotation()(nullptr);
    // These calls come before dismissed is read below, so whatever they do to the menu count
    // doesn't affect the comparison.
    item->DoMarkReadOnlyMenuShown()();
    auto doc = w.docs.Make(QStringLiteral("Notes"));
    Show(w.hosts->CreateWithDocument(doc));
    ASSERT_NE(documentVM, nullptr);
    const int dismissed = commands.lightDismiss->Dismissed;
    item->DoMarkReadOnlyMenuShown()();
    EXPECT_TRUE(documentVM->Notified);
    EXPECT_EQ(commands.lightDismiss->Dismissed, dismissed + 1);
    // A null annotation is still passed on: the document's view model gets one entry, since a null
    // selection is a request of its own and not a missing one.
    item->DoSelectAnnotation()(nullptr);
    EXPECT_EQ(documentVM->Shown.size(), 1u);

    int refreshes = 0;
    // The subscription starts after the tab is shown, so refreshes caused by showing it aren't
    // counted, and the one expected comes from the data change.
    auto refreshing = item->RefreshUndoRedo.Subscribe([&](WorkspaceOperationsViewItem*) { ++refreshes; });
    doc->DocDataChanged.Raise();
    Drain();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(WorkspaceWindowStateTest, ChromeFlagsFollowTheChromeState)
{
    using Enumerations::ChromeItemVisualState;
    using Enumerations::ChromeRevealStrategy;
    // The bar is dismissed first so that docking it below is a real change, which the view model
    // has to announce.
    chrome->SetTitleBarState(ChromeItemVisualState::Dismissed);
    Drain();
    // A standard strategy, dismissed bar, no proximity show: the system's bar.
    EXPECT_TRUE(viewModel->IsUseOperatingSystemTitleBar());
    chrome->SetTitleBarState(ChromeItemVisualState::Docked);
    Drain();
    // The flags are compared as one value, so a change to any of them fails the test.
    EXPECT_EQ(viewModel->Chrome(), (ChromeFlags{false, true, true}));
    EXPECT_TRUE(notified.contains(QStringLiteral("IsUseOperatingSystemTitleBar")));
    EXPECT_FALSE(viewModel->IsWindowProbablyMaximised());
}

TEST_F(WorkspaceWindowStateTest, TheUndoRedoSettingIsFollowed)
{
    // The setting is on by default. This is asserted so that switching it off is a change and the
    // notification below has a cause.
    ASSERT_TRUE(viewModel->IsUndoRedoEnabled());
    settings->Set(AppData::Settings::Keys::DisplayUndoRedo, false);
    Drain();
    EXPECT_FALSE(viewModel->IsUndoRedoEnabled());
    EXPECT_TRUE(notified.contains(QStringLiteral("IsUndoRedoEnabled")));
}

TEST_F(WorkspaceWindowStateTest, FavouriteAndSpecificToolsBecomeCurrent)
{
    using Shared::Canvas::Tools::Model::KvPdfToolType;
    // This returns the first tool of the kind in the list, or null when there is none. The three
    // results are asserted together before use.
    const auto firstOf = [this](KvPdfToolType type) -> std::shared_ptr<KvPdfTool> {
        for (const auto& tool : tools->AllTools()) {
            if (tool->Type() == type)
                return tool;
        }
        return nullptr;
    };
    const auto pen = firstOf(KvPdfToolType::Pen1);
    const auto highlighter = firstOf(KvPdfToolType::HighlightPen);
    const auto eraser = firstOf(KvPdfToolType::Eraser);
    ASSERT_TRUE(pen && highlighter && eraser);
    // Favourites are reached by position from zero: 0 is the pen and 1 the highlighter. The eraser
    // is left out on purpose and made current, so a wrongly accepted index would show at once.
    tools->SetFavouriteTools({pen, highlighter});
    canvas->Current = eraser;

    // These are the nearest indexes outside a list of two, one below the start and one equal to
    // its size. Both must leave the current tool alone.
    for (const int outside : {-1, 2}) {
        viewModel->CommandSelectFavTool.Execute(outside);
        EXPECT_EQ(canvas->Current, eraser) << outside;
    }
    viewModel->CommandSelectFavTool.Execute(1);
    EXPECT_EQ(canvas->Current, highlighter);
    // The current favourite's key again: the pan tool.
    viewModel->CommandSelectFavTool.Execute(1);
    ASSERT_NE(canvas->Current, nullptr);
    EXPECT_EQ(canvas->Current->Type(), KvPdfToolType::Pan);

    // The pen is among the favourites, so the command must pick that very object, which the
    // pointer comparison checks.
    viewModel->CommandSelectSpecificTool.Execute(static_cast<int>(KvPdfToolType::Pen1));
    EXPECT_EQ(canvas->Current, pen);
    viewModel->CommandSelectSpecificTool.Execute(static_cast<int>(KvPdfToolType::Eraser));
    EXPECT_EQ(canvas->Current, eraser) << "not a favourite: the built-in one";
    // A kind no list has changes nothing.
    viewModel->CommandSelectSpecificTool.Execute(-5);
    EXPECT_EQ(canvas->Current, eraser);

    // The favourite keys reach the command with their index.
    using Services::Keyboard::ShortcutKeyCommand;
    // The shortcut actions are built over the same view model, so a pressed key takes the same
    // path as the commands executed above.
    const auto keys = MakeWorkspaceShortcutActions(viewModel);
    // The lookup uses at(), which throws for a command that has no action, so a missing key
    // binding fails the test instead of passing unnoticed.
    const auto press = [&keys](ShortcutKeyCommand command) { keys.ShortcutCommandActions()->at(command)(); };
    press(ShortcutKeyCommand::SelectFavTool0);
    EXPECT_EQ(canvas->Current, pen);
    press(ShortcutKeyCommand::SelectFavTool1);
    EXPECT_EQ(canvas->Current, highlighter);
    // This key asks for index 9 while only two favourites exist, so the highlighter chosen by the
    // press before it stays current.
    press(ShortcutKeyCommand::SelectFavTool9);
    EXPECT_EQ(canvas->Current, highlighter) << "no tenth favourite";
}

// The temporary folder only.
class TemporaryFolders final : public Kestrova::Services::ICommonFolders
{
public:
    explicit TemporaryFolders(const QString& path)
        : _temp(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(path,
                                                                            Shared::Services::Storage::StorageType::LocalState))
    {
    }
    // Apart from this number only TempState gives something usable; the other folders are null, so
    // code that runs with this fake must get by with the temporary folder.
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return _temp; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return nullptr; }

private:
    std::shared_ptr<Shared::Services::Storage::IDirectory> _temp;
};

// A cloud tab goes to the builder as its export; a failed export sends nothing.
TEST_F(WorkspaceWindowStateTest, ACloudTabReachesTheBuilderOnlyAsASuccessfulExport)
{
    const QString temp = dir.filePath(QStringLiteral("Temp"));
    // The folder is created by hand, because the exported copies are written into it and counted
    // there.
    QDir().mkpath(temp);
    w.fileSystem->Folders = std::make_shared<TemporaryFolders>(temp);
    QStringList received;
    w.registrar->RegisterDocBuilderPrerequisiteActions([] {});
    // The builder's side is a lambda that keeps each file's name and text. "Plan" holding the fake
    // export's text arrives as "Plan %PDF-exported", which proves that the file was filled before
    // it was sent.
    w.registrar->RegisterSendFilesToDocBuilder(
        [&received](const QList<std::shared_ptr<DocBuilder::FileToDocBuilderArgs>>& files) -> SharedTask<void> {
            for (const auto& file : files)
                received << file->Name + u' ' + WaitFor(file->File->ReadText());
            co_return;
        });
    const QString cloudId = QStringLiteral("0123456789abcdef0123456789abcdef");
    // The host has no document of its own, so the content the builder gets can come only from the
    // cloud export.
    const auto host = w.hosts->CreateWithoutDocument(QStringLiteral("Plan"), cloudId, nullptr);
    w.hosts->AddDocumentHostIfUnique(host);
    const auto request = std::make_shared<DocBuilder::DocumentHostToDocBuilderArgs>();
    request->DocumentHost = host;

    struct Row
    {
        const char* Name;
        bool Writes;
        QStringList Received;
        bool Failed;
    };
    // When the export writes, the builder gets one file and the operation is flagged for removal.
    // When it fails, the builder gets nothing, and the operation stays on the tab as failed so
    // that the failure can still be seen.
    const Row rows[] = {
        {"exported", true, {QStringLiteral("Plan %PDF-exported")}, false},
        {"failed", false, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        ExportWrites = row.Writes;
        received.clear();
        WaitFor(viewModel->DoSendDocumentHostsToDocBuilder({request}));
        Drain();
        EXPECT_EQ(received, row.Received);
        const auto concrete = std::dynamic_pointer_cast<Kestrova::Services::DocumentHost>(host);
        ASSERT_TRUE(concrete && concrete->OperationManager());
        const auto operation = concrete->OperationManager();
        // The host must end up with an operation of the sending kind, even though the work that
        // succeeded or failed inside it was an export.
        EXPECT_EQ(operation->Type(), Kestrova::Services::DocumentOperationType::SendToDocBuilder);
        EXPECT_EQ(operation->IsOperationFailed(), row.Failed);
        EXPECT_EQ(operation->IsFlaggedForRemoval(), !row.Failed);
        // The temporary copy of a failed export does not stay behind.
        EXPECT_EQ(QDir(temp).entryList({QStringLiteral("Plan*.pdf")}, QDir::Files).size(), row.Failed ? 0 : 1);
        // The successful row leaves its copy behind, so the folder is emptied and made again.
        // Otherwise that file would be counted in the failed row, which expects none.
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
    }
    // Both rows reached the export, so the failed row sent nothing because the export failed and
    // not because it was never tried.
    EXPECT_EQ(CloudExports, (QStringList{cloudId, cloudId}));
}

// A modal the window shows.
class ShownModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

TEST_F(WorkspaceWindowStateTest, PinnedFoldersCloseTheActiveModalFirst)
{
    // The returned task ends when the modal closes, so it is kept to show that whoever opened the
    // modal is told.
    auto shown = ui->Screen()->SetActiveModalView(std::make_shared<ShownModal>());
    // The modal is confirmed as active first; otherwise the null check after the command would
    // prove nothing.
    ASSERT_NE(ui->Screen()->ActiveModalView(), nullptr);
    viewModel->DoPinnedFolders();
    EXPECT_EQ(ui->Screen()->ActiveModalView(), nullptr);
    EXPECT_TRUE(shown.IsCompleted()) << "the modal's caller hears it closed";
}

// In the compact chrome the title bar is dismissed and docked again after
// each send, so that it comes back over the builder; the other strategies
// leave it alone.
TEST_F(WorkspaceWindowStateTest, InTheCompactChromeEachSendToTheBuilderDocksTheTitleBarAgain)
{
    using Enumerations::ChromeItemVisualState;
    using Enumerations::ChromeRevealStrategy;
    const QString temp = dir.filePath(QStringLiteral("Temp"));
    QDir().mkpath(temp);
    w.fileSystem->Folders = std::make_shared<TemporaryFolders>(temp);
    int sends = 0;
    w.registrar->RegisterDocBuilderPrerequisiteActions([] {});
    // Only the calls are counted, not the files in them. Two requests must give two calls, so each
    // document goes to the builder by itself.
    w.registrar->RegisterSendFilesToDocBuilder(
        [&sends](const QList<std::shared_ptr<DocBuilder::FileToDocBuilderArgs>>&) -> SharedTask<void> {
            ++sends;
            co_return;
        });
    const auto host = w.hosts->CreateWithoutDocument(QStringLiteral("Plan"),
                                                     QStringLiteral("0123456789abcdef0123456789abcdef"), nullptr);
    w.hosts->AddDocumentHostIfUnique(host);
    const auto request = std::make_shared<DocBuilder::DocumentHostToDocBuilderArgs>();
    request->DocumentHost = host;
    chrome->FinaliseConstruction(std::make_shared<Kestrova::Services::NullCampaign>());
    QList<ChromeItemVisualState> states;
    // The state is read inside the handler, so the list holds each state in the order it was
    // announced, including the short-lived Dismissed that a check at the end would miss.
    auto watching = chrome->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == u"TitleBarState")
            states << chrome->TitleBarState();
    });

    // States lists what two sends should announce. In the compact chrome that is Dismissed then
    // Docked, twice over; for the other two strategies it is nothing.
    const struct
    {
        ChromeRevealStrategy Strategy;
        QList<ChromeItemVisualState> States;
    } rows[] = {
        {ChromeRevealStrategy::Compact,
         {ChromeItemVisualState::Dismissed, ChromeItemVisualState::Docked, ChromeItemVisualState::Dismissed,
          ChromeItemVisualState::Docked}},
        {ChromeRevealStrategy::Standard_Toggle, {}},
        {ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.Strategy));
        settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(row.Strategy));
        // The bar starts as Overlayed, which is neither Dismissed nor Docked, so the first step of
        // a send is a real change. This call is itself announced, which is why the list is cleared
        // only after it.
        chrome->SetTitleBarState(ChromeItemVisualState::Overlayed);
        states.clear();
        sends = 0;
        // The same request is given twice, so the compact row shows that the bar is docked again
        // after each send and not once at the end.
        WaitFor(viewModel->DoSendDocumentHostsToDocBuilder({request, request}));
        Drain();
        EXPECT_EQ(sends, 2);
        EXPECT_EQ(states, row.States);
    }
    // The handler holds a reference to the local list, while chrome lives on into TearDown, so the
    // link is cut before the list goes.
    watching.Disconnect();
}

} // namespace

} // namespace workspace_window_state_test
} // namespace Kestrova::Views::Workspace::Testing
