// The workspace's keys: which shortcut commands it maps, what each runs,
// what is refused without a document view, the pan key's hold and release,
// the toolbar switch, the chrome, recorder and utility-bar keys and the
// selection-mode context.
#include "Services/SoundServiceFakes.h"
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.App/Services/IDiagnosticService.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Views/Workspace/Chrome/ILeftSideBarCommands.h"
#include "Kv.App/Views/Workspace/WorkspaceShortcutActions.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_shortcut_actions_test {

namespace {

using Kestrova::Testing::WaitFor;
using Services::Keyboard::ShortcutKeyCommand;
using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// Handling one event can queue another, so several rounds are run. The number is fixed, so work
// that keeps posting itself cannot hang a test.
void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Keeps the name of every document-view call.
class RecordingDocumentViewModel final : public IDocumentViewModel
{
public:
    explicit RecordingDocumentViewModel(QUuid id) : _id(id) {}
    QUuid GetDocId() const override { return _id; }
    double Scale() const override { return 1.0; }
    void SetScale(double) override {}
    SharedTask<void> Initialize() override { co_return; }
    void Dispose() override {}
// Defines an override that adds its own name to Calls. The name is turned into the string by the
// preprocessor, so the text a test compares cannot drift from the method, and override makes the
// compiler reject a name the interface lacks.
#define KV_RECORD(name)                                                                                                \
    void name() override { Calls << QStringLiteral(#name); }
    KV_RECORD(DeleteSelectedElements)
    KV_RECORD(AddSelectedElementsToCopyBuffer)
    KV_RECORD(CutSelectedElementsToCopyBuffer)
    KV_RECORD(PasteClipboardContents)
    KV_RECORD(ScrollUp)
    KV_RECORD(ScrollDown)
    KV_RECORD(ScrollLeft)
    KV_RECORD(ScrollRight)
    KV_RECORD(ScrollUpLarge)
    KV_RECORD(ScrollDownLarge)
    KV_RECORD(ScrollLeftLarge)
    KV_RECORD(ScrollRightLarge)
    KV_RECORD(ScrollViewportUp)
    KV_RECORD(ScrollViewportDown)
    KV_RECORD(ScrollViewportRight)
    KV_RECORD(ScrollViewportLeft)
    KV_RECORD(GotoNextPage)
    KV_RECORD(GotoPreviousPage)
    KV_RECORD(GotoFirstPage)
    KV_RECORD(GotoEndPage)
    KV_RECORD(UndoPageNavigation)
    KV_RECORD(RedoPageNavigation)
    KV_RECORD(ZoomIn)
    KV_RECORD(ZoomOut)
    KV_RECORD(ZoomReset)
    KV_RECORD(ToggleVisualDebuggingTool)
    KV_RECORD(BringSelectedAnnotsToFront)
    KV_RECORD(BringSelectedAnnotsForward)
    KV_RECORD(SendSelectedAnnotsToBack)
    KV_RECORD(SendSelectedAnnotsBackward)
#undef KV_RECORD
    void RotatePages(double radians) override { Calls << QStringLiteral("RotatePages %1").arg(radians, 0, 'f', 10); }
    // Writes the arguments into the entry, with -1 for the coordinates of a missing point. A point
    // of 10 and 20 with a null page gives "PasteAt 10,20 no page".
    SharedTask<void> PasteClipboardContentsAt(std::optional<Shared::Types::Geometry::Point2D> point,
                                              std::shared_ptr<Shared::Document::IPage> page) override
    {
        Calls << QStringLiteral("PasteAt %1,%2 %3")
                     .arg(point ? point->X() : -1)
                     .arg(point ? point->Y() : -1)
                     .arg(page ? QStringLiteral("page") : QStringLiteral("no page"));
        co_return;
    }
    // Grouping and ungrouping answer from the same flag, so one switch in a test opens or closes
    // both.
    bool CanGroupAnnotations() const override { return CanGroup; }
    SharedTask<void> GroupAnnotations() override
    {
        Calls << QStringLiteral("Group");
        co_return;
    }
    bool CanUngroupAnnotations() const override { return CanGroup; }
    SharedTask<void> UngroupAnnotations() override
    {
        Calls << QStringLiteral("Ungroup");
        co_return;
    }
    bool CanGroup = false;
    // Constantly true, so the Undo key is not held back by an empty history.
    bool CanUndo() const override { return true; }
    SharedTask<void> Undo() override
    {
        Calls << QStringLiteral("Undo");
        co_return;
    }

    QStringList Calls;

private:
    QUuid _id;
};

// The current and previous tool, snapping and edit mode.
class ToolCanvasModel final : public Shared::Canvas::Model::UI::State::UnusedCanvasModelUI
{
public:
    std::shared_ptr<KvPdfTool> CurrentTool() const override { return Current; }
    std::shared_ptr<KvPdfTool> PreviousTool() const override { return Previous; }
    // The workspace follows its virtual shift key.
    bool IsVirtualShiftKeyVisible() const override { return false; }
    // Setting the tool that is already current changes nothing. Without that check, choosing pan
    // twice would make pan its own previous tool and the way back to the pen would be lost. From
    // pen, a switch to pan leaves Current as pan and Previous as pen. Tests that assign Current
    // directly bypass this bookkeeping.
    void SetCurrentTool(std::shared_ptr<KvPdfTool> tool) override
    {
        if (tool == Current)
            return;
        Previous = Current;
        Current = std::move(tool);
        ++ToolChanges;
    }
    bool IsSnappingEnabled() const override { return Snapping; }
    void SetIsSnappingEnabled(bool value) override { Snapping = value; }
    EditMode ActiveEditMode() const override { return Mode; }
    void SetActiveEditMode(EditMode value) override { Mode = value; }

    std::shared_ptr<KvPdfTool> Current;
    std::shared_ptr<KvPdfTool> Previous;
    bool Snapping = false;
    // Starts in a mode that the tested keys leave, so a key that does nothing is noticed.
    EditMode Mode = EditMode::PageSelection;
    int ToolChanges = 0;
};

// Searches the static tools first and then all tools, and returns the first match, or null when
// neither list has the type. The result is the shared object from the list and not a copy, so
// tests may compare tools by pointer.
std::shared_ptr<KvPdfTool> FirstOf(KvPdfToolType type)
{
    for (const auto* list : {&Kestrova::Services::Tools::DefaultTools::StaticTools(),
                             &Kestrova::Services::Tools::DefaultTools::AllTools()}) {
        for (const auto& tool : *list) {
            if (tool->Type() == type)
                return tool;
        }
    }
    return nullptr;
}

class WorkspaceShortcutActionsTest : public ::testing::Test
{
protected:
    // The order matters: the view model gets its document factory and its services before it is
    // activated, and the key actions are built last from the finished view model.
    void SetUp() override
    {
        // Both settings files lie in the temporary directory, so a test neither reads nor changes
        // real settings.
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        viewModel = std::make_shared<WorkspaceViewModel>(w.MakeServices());
        // Keeps the most recently made document view in documentVM, which is how the tests reach
        // the object that the workspace is calling.
        viewModel->FinalizeConstruction([this](const std::shared_ptr<ContextDoc>& doc) {
            documentVM = std::make_shared<RecordingDocumentViewModel>(doc->DocId());
            return documentVM;
        });
        auto services = commands.Services();
        services.CanvasModel = canvas;
        services.ToolsState = std::make_shared<Kestrova::Services::Tools::ToolsState>(settings);
        viewModel->SetCommandServices(services);
        WaitFor(viewModel->Activate());
        actions = MakeWorkspaceShortcutActions(viewModel).ShortcutCommandActions();
    }
    // Queued work gets its turn after the view model is released, while the fakes it may refer to
    // are still members of the fixture.
    void TearDown() override
    {
        viewModel.reset();
        Drain();
    }
    // The key must be in the map. A test that rebuilds actions changes what later calls run.
    void Run(ShortcutKeyCommand key) const { actions->at(key)(); }
    // Shows a new tab and leaves it to the workspace to ask the factory for a document view. The
    // assertion ends only this helper and not the calling test.
    void ShowTab()
    {
        auto host = w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Keys")));
        w.workspace->SetDocumentHostById(host->DocId());
        Drain();
        ASSERT_NE(documentVM, nullptr);
    }

    // Declared first and therefore destroyed last, so the directory outlives the settings that
    // keep their files in it.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    WorkspaceWindow w;
    CommandServiceFakes commands;
    std::shared_ptr<ToolCanvasModel> canvas = std::make_shared<ToolCanvasModel>();
    std::shared_ptr<WorkspaceViewModel> viewModel;
    std::shared_ptr<RecordingDocumentViewModel> documentVM;
    std::shared_ptr<const WorkspaceShortcutActionSet::CommandActions> actions;
};

// Pairs each key with the one call it must cause on the document view. The two rotations are 5
// degrees in radians, pi / 36 = 0.0872664626, printed with the same ten decimals that RotatePages
// uses for its entry. The table is built on first use and then shared.
const std::vector<std::pair<ShortcutKeyCommand, const char*>>& DocumentViewRows()
{
    static const std::vector<std::pair<ShortcutKeyCommand, const char*>> rows = {
        {ShortcutKeyCommand::Undo, "Undo"},
        {ShortcutKeyCommand::Delete, "DeleteSelectedElements"},
        {ShortcutKeyCommand::Copy, "AddSelectedElementsToCopyBuffer"},
        {ShortcutKeyCommand::Paste, "PasteClipboardContents"},
        {ShortcutKeyCommand::Cut, "CutSelectedElementsToCopyBuffer"},
        {ShortcutKeyCommand::ScrollUp, "ScrollUp"},
        {ShortcutKeyCommand::ScrollDown, "ScrollDown"},
        {ShortcutKeyCommand::ScrollLeft, "ScrollLeft"},
        {ShortcutKeyCommand::ScrollRight, "ScrollRight"},
        {ShortcutKeyCommand::ScrollUpLarge, "ScrollUpLarge"},
        {ShortcutKeyCommand::ScrollDownLarge, "ScrollDownLarge"},
        {ShortcutKeyCommand::ScrollLeftLarge, "ScrollLeftLarge"},
        {ShortcutKeyCommand::ScrollRightLarge, "ScrollRightLarge"},
        {ShortcutKeyCommand::NextPage, "GotoNextPage"},
        {ShortcutKeyCommand::PreviousPage, "GotoPreviousPage"},
        {ShortcutKeyCommand::FirstPage, "GotoFirstPage"},
        {ShortcutKeyCommand::LastPage, "GotoEndPage"},
        {ShortcutKeyCommand::ScrollViewportUp, "ScrollViewportUp"},
        {ShortcutKeyCommand::ScrollViewportDown, "ScrollViewportDown"},
        {ShortcutKeyCommand::ScrollViewportRight, "ScrollViewportRight"},
        {ShortcutKeyCommand::ScrollViewportLeft, "ScrollViewportLeft"},
        {ShortcutKeyCommand::ZoomIn, "ZoomIn"},
        {ShortcutKeyCommand::ZoomOut, "ZoomOut"},
        {ShortcutKeyCommand::ResetZoom, "ZoomReset"},
        {ShortcutKeyCommand::RotatePagesPositively, "RotatePages 0.0872664626"},
        {ShortcutKeyCommand::RotatePagesNegatively, "RotatePages -0.0872664626"},
        {ShortcutKeyCommand::ToggleVisualDebuggingTool, "ToggleVisualDebuggingTool"},
        {ShortcutKeyCommand::BringToFront, "BringSelectedAnnotsToFront"},
        {ShortcutKeyCommand::BringForward, "BringSelectedAnnotsForward"},
        {ShortcutKeyCommand::SendToBack, "SendSelectedAnnotsToBack"},
        {ShortcutKeyCommand::SendBackward, "SendSelectedAnnotsBackward"},
    };
    return rows;
}

TEST_F(WorkspaceShortcutActionsTest, EveryCommandIsMappedOrLeftToItsOwnContext)
{
    // Keys of other contexts.
    const std::set<int> unmapped = {0, 10, 11, 12, 13, 68, 72, 73, 85, 86, 87, 88, 89};
    // Walks the numeric values 0 to 89, so the set above depends on the order of the enum;
    // inserting a command in the middle shifts the numbers after it.
    for (int value = 0; value < 90; ++value) {
        const auto key = static_cast<ShortcutKeyCommand>(value);
        EXPECT_EQ(actions->contains(key), !unmapped.contains(value)) << "command " << value;
    }
    // 90 values less 13 unmapped ones leave 77. The count also catches an action mapped to a value
    // outside the walked range.
    EXPECT_EQ(actions->size(), 90u - unmapped.size());
    for (const int other : {0, 10, 11, 12, 13, 68, 72, 73, 85, 86, 87, 88, 89})
        EXPECT_FALSE(actions->contains(static_cast<ShortcutKeyCommand>(other))) << "belongs elsewhere: " << other;
}

TEST_F(WorkspaceShortcutActionsTest, WithoutADocumentEveryKeyDoesNothing)
{
    // Runs the whole map with no tab shown. An action that used the document view without checking
    // for it would fail here.
    for (const auto& [key, action] : *actions) {
        SCOPED_TRACE(static_cast<int>(key));
        EXPECT_NO_THROW(action());
    }
    // Actions may have queued work, so the checks come after it has run; otherwise a late save
    // could go unnoticed.
    Drain();
    // Both counters only go up from 0, so a sum of 0 means that neither kind of save was asked
    // for.
    EXPECT_EQ(w.saves->Saves + w.saves->SavesAs, 0);
    EXPECT_TRUE(commands.modals->Enqueued.isEmpty()) << "no print options without a document";
    EXPECT_TRUE(w.controller->SharedDocs.isEmpty());
    EXPECT_TRUE(w.window->DocumentHosts()->IsEmpty());
}

TEST_F(WorkspaceShortcutActionsTest, DocumentViewKeysReachTheDocumentView)
{
    ShowTab();
    for (const auto& [key, call] : DocumentViewRows()) {
        // Cleared for each key, so the comparison with a one-entry list also fails when a key
        // causes two calls.
        documentVM->Calls.clear();
        Run(key);
        EXPECT_EQ(documentVM->Calls, QStringList{QString::fromLatin1(call)}) << static_cast<int>(key);
    }
    // The history keys wait for the document to report a jump.
    documentVM->Calls.clear();
    Run(ShortcutKeyCommand::GoBackInHistory);
    Run(ShortcutKeyCommand::GoForwardInHistory);
    EXPECT_TRUE(documentVM->Calls.isEmpty());
    // The two flags open the way back and the way forward. The same two keys that did nothing
    // above now reach the document view.
    viewModel->PageNavigationDetailsChanged(true, true);
    Run(ShortcutKeyCommand::GoBackInHistory);
    Run(ShortcutKeyCommand::GoForwardInHistory);
    EXPECT_EQ(documentVM->Calls, (QStringList{"UndoPageNavigation", "RedoPageNavigation"}));
}

TEST_F(WorkspaceShortcutActionsTest, EachSaveKeyAsksASaveAndCommandKeysRunTheirCommands)
{
    ShowTab();
    // With a gate in place the fake's saves stay unfinished until it is released, so all four key
    // presses happen while the first save is still running.
    w.saves->SaveGate.emplace();
    // The save command is enabled again as soon as it has started its save;
    // the document's save lock takes the saves in turn.
    for (int i = 0; i < 4; ++i)
        Run(ShortcutKeyCommand::Save);
    // Counted before the gate opens: a press is neither swallowed nor delayed because an earlier
    // save is pending.
    EXPECT_EQ(w.saves->Saves, 4);
    w.saves->SaveGate->TrySetResult();
    // Lets the four released saves finish before the next command is tried.
    Drain();
    Run(ShortcutKeyCommand::ShowShareDocument);
    Drain();
    EXPECT_EQ(w.controller->SharedDocs.size(), 1);
    Run(ShortcutKeyCommand::NewWindow);
    EXPECT_EQ(w.newWindows->Windows, 1);
}

TEST_F(WorkspaceShortcutActionsTest, PasteAtAPointGoesToTheDocumentView)
{
    // Nothing without a document view.
    EXPECT_NO_THROW(WaitFor(viewModel->Paste({10, 20}, nullptr)));
    ShowTab();
    // Other parts of the window paste through IMain.
    IMain& main = *viewModel;
    // The same object called through its interface, so the override is what gets tested. The task
    // is waited for, and the point arrives unchanged.
    WaitFor(main.Paste({10, 20}, nullptr));
    EXPECT_EQ(documentVM->Calls, QStringList{"PasteAt 10,20 no page"});
}

TEST_F(WorkspaceShortcutActionsTest, GroupingThroughTheWindowRegistrarReachesTheDocumentView)
{
    // Registered before a tab exists. The later calls still reach the document view, so the
    // callbacks must look it up when they run and not when they are registered.
    viewModel->RegisterDocumentCommandCallbacks();
    // Without a document view nothing happens.
    EXPECT_NO_THROW(w.registrar->GroupAnnotations());
    ShowTab();
    w.registrar->GroupAnnotations();
    w.registrar->UngroupAnnotations();
    // CanGroup is still false, so both requests must stop at the check.
    EXPECT_TRUE(documentVM->Calls.isEmpty()) << "the selection cannot be grouped";
    documentVM->CanGroup = true;
    w.registrar->GroupAnnotations();
    w.registrar->UngroupAnnotations();
    Drain();
    EXPECT_EQ(documentVM->Calls, (QStringList{"Group", "Ungroup"}));

    // The document bitmap comes through the same registrar.
    try {
        // Registering the callbacks above did not supply one for the bitmap, so the registrar must
        // refuse with this exact message.
        WaitFor(w.registrar->GetDocumentAsBitmap());
        ADD_FAILURE() << "no callback was set";
    } catch (const Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "GetDocumentAsBitmapCallback must be set before method is called.");
    }
}

// Each row puts a tool in place, presses the hold key as often as a repeating keyboard would, and
// releases it. With the pen current and five presses, the first one switches to pan and the other
// four must not replace the remembered pen; the release then brings the pen back. When pan was
// already current, the release leaves it there.
TEST_F(WorkspaceShortcutActionsTest, HoldingThePanKeyPansUntilReleased)
{
    const auto pen = FirstOf(KvPdfToolType::Pen1);
    const auto pan = FirstOf(KvPdfToolType::Pan);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pan, nullptr);
    const struct
    {
        const char* name;
        std::shared_ptr<KvPdfTool> before;
        int repeats;
        bool hold;
        KvPdfToolType held;
        KvPdfToolType after;
    } cases[] = {
        {"pen current", pen, 1, true, KvPdfToolType::Pan, KvPdfToolType::Pen1},
        {"pen current, key repeat", pen, 5, true, KvPdfToolType::Pan, KvPdfToolType::Pen1},
        {"pan current", pan, 1, true, KvPdfToolType::Pan, KvPdfToolType::Pan},
        {"release without a hold", pen, 0, false, KvPdfToolType::Pen1, KvPdfToolType::Pen1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        canvas->Current = row.before;
        // The other tool is made the previous one on purpose. A release that blindly went back to
        // Previous would pick the pen in the pan row, and pan in the row without a hold.
        canvas->Previous = row.before == pen ? pan : pen;
        for (int i = 0; i < row.repeats; ++i)
            Run(ShortcutKeyCommand::HoldingPanTool);
        ASSERT_NE(canvas->Current, nullptr);
        EXPECT_EQ(canvas->Current->Type(), row.held);
        // Also run in the row with no presses, where nothing was remembered and the pen must stay.
        Run(ShortcutKeyCommand::ReleasePanTool);
        EXPECT_EQ(canvas->Current->Type(), row.after);
    }

    // The toggle switches to pan and back.
    canvas->Current = pen;
    // The loop ended with other tools in place, so Current was set to the pen just above. The
    // first press goes to pan, and the second must find its way back.
    Run(ShortcutKeyCommand::TogglePanTool);
    EXPECT_EQ(canvas->Current->Type(), KvPdfToolType::Pan);
    Run(ShortcutKeyCommand::TogglePanTool);
    // Compares the tool objects and not only their types, so another pen of the same type would
    // not pass.
    EXPECT_EQ(canvas->Current, pen);
}

// Elements cut and not yet pasted, and the clears asked.
class PendingCutClipboard final : public Shared::Canvas::KestrovaCanvas::IClipboardService
{
public:
    // Three states are possible: no list at all, an empty list and a list with elements. Only the
    // last one is a pending cut.
    std::optional<ElementList> CutElements() const override { return Cut; }
    // Drops the list as well as counting, so a second key press finds nothing left to cancel.
    void Clear() override
    {
        Cut.reset();
        ++Clears;
    }
    std::optional<ElementList> Cut;
    int Clears = 0;
};

TEST_F(WorkspaceShortcutActionsTest, ShowWorkspaceCancelsAPendingCutInsteadOfChangingTheTool)
{
    auto clipboard = std::make_shared<PendingCutClipboard>();
    WorkspaceWindowServices window;
    window.Clipboard = clipboard;
    viewModel->SetWindowServices(window);
    const auto pen = FirstOf(KvPdfToolType::Pen1);
    // An absent list and an empty one must behave alike: no clear, and the tool changes to pan.
    // The single element is null, since its presence and not its content is what matters.
    const struct
    {
        const char* name;
        std::optional<PendingCutClipboard::ElementList> cut;
        int clears;
        KvPdfToolType after;
    } cases[] = {
        {"no element list", std::nullopt, 0, KvPdfToolType::Pan},
        {"nothing cut", PendingCutClipboard::ElementList{}, 0, KvPdfToolType::Pan},
        {"one element cut", PendingCutClipboard::ElementList{nullptr}, 1, KvPdfToolType::Pen1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        canvas->Current = pen;
        clipboard->Cut = row.cut;
        clipboard->Clears = 0;
        // The counter is never reset between rows, so each row compares with the value just before
        // its own key press.
        const int dismissed = commands.lightDismiss->Dismissed;
        Run(ShortcutKeyCommand::ShowWorkspace);
        EXPECT_EQ(clipboard->Clears, row.clears);
        ASSERT_NE(canvas->Current, nullptr);
        EXPECT_EQ(canvas->Current->Type(), row.after);
        // The light dismiss runs in all three rows, whether the key cancelled a cut or changed the
        // tool.
        EXPECT_EQ(commands.lightDismiss->Dismissed, dismissed + 1);
    }
    // The cut gone, the next press selects the pan tool.
    Run(ShortcutKeyCommand::ShowWorkspace);
    // The last row left the pen current and its cut cleared, so this press takes the ordinary
    // path.
    EXPECT_EQ(canvas->Current->Type(), KvPdfToolType::Pan);
}

TEST_F(WorkspaceShortcutActionsTest, TheToolbarKeyCyclesTheToolSelector)
{
    using Enumerations::ToolSelectorType;
    auto ui = std::make_shared<AppData::UI::AppModelUI>(
        settings, std::make_shared<AppData::UI::DocumentHostDisplay>(), std::make_shared<AppData::UI::ActiveScreenState>(),
        std::make_shared<AppData::Chrome::AppChromeState>(settings),
        std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
        std::make_shared<Kestrova::Services::Tools::ToolbarState>());
    auto services = commands.Services();
    services.AppModelUI = ui;
    viewModel->SetCommandServices(services);
    // The key switches only the toolbar part and leaves the radial menu as it was. With the radial
    // menu on, the selector moves between RadialMenu and RadialMenuAndToolbar; with it off,
    // between None and Toolbar.
    const std::pair<ToolSelectorType, ToolSelectorType> cycle[] = {
        {ToolSelectorType::RadialMenu, ToolSelectorType::RadialMenuAndToolbar},
        {ToolSelectorType::RadialMenuAndToolbar, ToolSelectorType::RadialMenu},
        {ToolSelectorType::Toolbar, ToolSelectorType::None},
        {ToolSelectorType::None, ToolSelectorType::Toolbar},
    };
    for (const auto& [from, to] : cycle) {
        // The start is set for each row, so a row does not rely on where the one before it ended.
        ui->SetActiveToolSelector(from);
        const int dismissed = commands.lightDismiss->Dismissed;
        Run(ShortcutKeyCommand::ToggleFavourites);
        EXPECT_EQ(ui->ActiveToolSelector(), to) << static_cast<int>(from);
        EXPECT_EQ(commands.lightDismiss->Dismissed, dismissed + 1);
    }
}

TEST_F(WorkspaceShortcutActionsTest, SnappingAndThePageIndicatorKeys)
{
    // Called directly on the view model and not through a key. The second call must restore the
    // first state.
    viewModel->DoToggleSnapping();
    EXPECT_TRUE(canvas->Snapping);
    viewModel->DoToggleSnapping();
    EXPECT_FALSE(canvas->Snapping);
    // The fake canvas starts in PageSelection, so reaching PageIndicator proves that the key
    // acted.
    Run(ShortcutKeyCommand::SetEditModeOnPageIndicator);
    EXPECT_EQ(canvas->Mode, EditMode::PageIndicator);
}

class CountingDiagnostics final : public Kestrova::Services::IDiagnosticService
{
public:
    SharedTask<void> ShowDiagnosticWindow() override
    {
        ++Shown;
        co_return;
    }
    int Shown = 0;
};

// Runs the same keys first without their targets and then with them, so a missing target must be
// harmless and a present one must be called exactly once.
TEST_F(WorkspaceShortcutActionsTest, ChromeDiagnosticsRecorderAndUtilityBarKeysReachTheirTargets)
{
    using Enumerations::UtilityFeaturesDisplayLocation;
    int cycles = 0;
    auto diagnostics = std::make_shared<CountingDiagnostics>();
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    auto services = commands.Services();
    services.ChromeState = chrome;
    viewModel->SetCommandServices(services);

    // Without their targets the keys do nothing.
    for (const auto key : {ShortcutKeyCommand::CycleChromeItemState, ShortcutKeyCommand::ToggleDiagnosticsView,
                           ShortcutKeyCommand::ToggleStartStopRecording, ShortcutKeyCommand::CloseRecording})
        EXPECT_NO_THROW(Run(key)) << static_cast<int>(key);

    // The workspace's own targets, as the window sets them.
    viewModel->SetShortcutTargets({[&cycles] { ++cycles; }, diagnostics});
    // The actions from SetUp were made before the targets were set, so the set is built anew.
    actions = MakeWorkspaceShortcutActions(viewModel).ShortcutCommandActions();
    auto sound = std::make_shared<::Kestrova::Sound::Testing::FakeSoundService>();
    // Set after the actions were built and still reached by the recorder keys, so the sound
    // service has to be looked up when a key is pressed.
    viewModel->SetSoundService(sound);
    Run(ShortcutKeyCommand::CycleChromeItemState);
    Run(ShortcutKeyCommand::ToggleDiagnosticsView);
    Run(ShortcutKeyCommand::ToggleStartStopRecording);
    Run(ShortcutKeyCommand::TogglePauseResumeRecording);
    Run(ShortcutKeyCommand::CloseRecording);
    Drain();
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(diagnostics->Shown, 1);
    // The recorder keys share one list, which checks their order and shows that none of them runs
    // another's action.
    EXPECT_EQ(sound->recorderKeys, (QStringList{"start/stop", "pause/resume", "close"}));

    const std::pair<UtilityFeaturesDisplayLocation, UtilityFeaturesDisplayLocation> toggles[] = {
        {UtilityFeaturesDisplayLocation::FloatingOverlays, UtilityFeaturesDisplayLocation::UtilityBar},
        {UtilityFeaturesDisplayLocation::UtilityBar, UtilityFeaturesDisplayLocation::FloatingOverlays},
    };
    for (const auto& [from, to] : toggles) {
        // Each direction starts from a value set here, so the second row does not depend on the
        // result of the first.
        chrome->SetUtilityDisplayLocation(from);
        Run(ShortcutKeyCommand::ToggleUtilityBar);
        EXPECT_EQ(chrome->UtilityDisplayLocation(), to) << static_cast<int>(from);
    }
}

TEST_F(WorkspaceShortcutActionsTest, InSelectionModeOnlyShowWorkspaceActs)
{
    // Built from the canvas model alone, without the view model, and under the same Workspace
    // context as the full set.
    const auto selection = CreateKeyboardShortcutContextHyperLinkMode(canvas);
    EXPECT_EQ(selection.Context(), Services::Keyboard::ShortcutKeyContext::Workspace);
    // One entry means that the other workspace keys have no action while this set is in use.
    ASSERT_EQ(selection.ShortcutCommandActions()->size(), 1u);
    canvas->Mode = EditMode::PageSelection;
    selection.ShortcutCommandActions()->at(ShortcutKeyCommand::ShowWorkspace)();
    // ShowWorkspace leaves the selection mode here; it sets the edit mode to None.
    EXPECT_EQ(canvas->Mode, EditMode::None);
}

} // namespace

} // namespace workspace_shortcut_actions_test
} // namespace Kestrova::Views::Workspace::Testing

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_shortcut_actions_test {

namespace {

// Pages count from 1. In the two-page layout, pages 1 and 2 of 10 form the first spread and 9 and
// 10 the last, so page 2 has nothing before it and page 9 nothing after it, while pages 3 and 8
// have both. Continuous and undefined layouts get no arrows even in the middle of a document.
TEST(WorkspacePageArrowsTest, ArrowsShowOnlyWhereAPageIsLeftInPagedLayouts)
{
    using Shared::Document::Enumerations::DocLayoutMode;
    using Arrows = WorkspaceViewModel::PageArrows;
    const struct
    {
        DocLayoutMode layout;
        int page;
        int count;
        // The first flag is true while pages follow, the second while pages come before. Page 1 of
        // 10 in the single layout is therefore {true, false}, and a one-page document has neither.
        Arrows expected;
    } cases[] = {
        {DocLayoutMode::Single, 1, 10, {true, false}},
        {DocLayoutMode::Single, 5, 10, {true, true}},
        {DocLayoutMode::Single, 10, 10, {false, true}},
        {DocLayoutMode::Single, 1, 1, {false, false}},
        {DocLayoutMode::Cover, 10, 10, {false, true}},
        {DocLayoutMode::Double, 2, 10, {true, false}},
        {DocLayoutMode::Double, 3, 10, {true, true}},
        {DocLayoutMode::Double, 8, 10, {true, true}},
        {DocLayoutMode::Double, 9, 10, {false, true}},
        {DocLayoutMode::Double, 10, 10, {false, true}},
        {DocLayoutMode::SingleContinuous, 5, 10, {false, false}},
        {DocLayoutMode::DoubleContinuous, 5, 10, {false, false}},
        {DocLayoutMode::CoverContinuous, 5, 10, {false, false}},
        {DocLayoutMode::Undefined, 5, 10, {false, false}},
    };
    for (const auto& row : cases) {
        const Arrows arrows = WorkspaceViewModel::ComputePageArrows(row.layout, row.page, row.count);
        EXPECT_EQ(arrows, row.expected) << static_cast<int>(row.layout) << " page " << row.page;
    }
}

// The side bar's three menus, each command counting its runs.
class MenuCommands final : public Chrome::ILeftSideBarCommands
{
public:
    Shared::Foundation::ICommand& ShowBookmarksCommand() override { return Bookmarks; }
    Shared::Foundation::ICommand& ShowMarkupCommand() override { return Markup; }
    Shared::Foundation::ICommand& ShowSearchCommand() override { return Search; }
    QStringList Runs;
    // The three commands capture this, so the object must stay at one address; the tests hold it
    // through a shared pointer.
    Shared::Foundation::RelayCommand<> Bookmarks{[this] { Runs << QStringLiteral("bookmarks"); }};
    Shared::Foundation::RelayCommand<> Markup{[this] { Runs << QStringLiteral("markup"); }};
    Shared::Foundation::RelayCommand<> Search{[this] { Runs << QStringLiteral("search"); }};
};

TEST_F(WorkspaceShortcutActionsTest, TheMenuKeysRunTheSideBarsCommandsAndNothingWithoutTheBar)
{
    // Pressed before a side bar has been set as a target, so there is no command to run and the
    // keys must return quietly.
    for (const auto key : {ShortcutKeyCommand::ShowBookmarks, ShortcutKeyCommand::ShowMarkupHistory, ShortcutKeyCommand::ShowSearch})
        EXPECT_NO_THROW(Run(key)) << static_cast<int>(key);
    auto menus = std::make_shared<MenuCommands>();
    // The cycle function is empty and the diagnostics are null, so the menu keys must work without
    // the other two targets.
    viewModel->SetShortcutTargets({{}, nullptr, menus});
    actions = MakeWorkspaceShortcutActions(viewModel).ShortcutCommandActions();
    // Pressed in another order than the commands are declared, so a mixed-up mapping shows in the
    // list.
    Run(ShortcutKeyCommand::ShowSearch);
    Run(ShortcutKeyCommand::ShowBookmarks);
    Run(ShortcutKeyCommand::ShowMarkupHistory);
    EXPECT_EQ(menus->Runs, (QStringList{QStringLiteral("search"), QStringLiteral("bookmarks"), QStringLiteral("markup")}));
}

// Keeps the dismissal a light dismiss would run.
class HeldLightDismiss final : public Services::IManagedLightDismissService
{
public:
    // Holds one dismissal at a time: starting again replaces the one before without running it.
    void StartLightDismissDetection(std::function<void()> whenDismissed) override
    {
        WhenDismissed = std::move(whenDismissed);
    }
    void DoLightDismiss() override
    {
        // The stored function is taken out before it runs. A second dismiss then does nothing, and
        // a detection started from inside the callback is not wiped afterwards.
        if (auto dismiss = std::exchange(WhenDismissed, nullptr))
            dismiss();
    }
    std::function<void()> WhenDismissed;
};

// Follows one overlaid menu from key press to light dismiss, then repeats the press with
// everything docked. The key runs the menu's command, shows the bar, asks for the search focus and
// holds the bar; the dismissal undoes the hold and puts both bar and menu away.
TEST_F(WorkspaceShortcutActionsTest, AMenuKeyShowsTheSideBarFocusesSearchAndHoldsTheBarUntilALightDismiss)
{
    using Enumerations::ChromeItemVisualState;
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    auto lightDismiss = std::make_shared<HeldLightDismiss>();
    auto services = commands.Services();
    services.ChromeState = chrome;
    services.LightDismiss = lightDismiss;
    viewModel->SetCommandServices(services);
    auto menus = std::make_shared<MenuCommands>();
    viewModel->SetShortcutTargets({{}, nullptr, menus});
    actions = MakeWorkspaceShortcutActions(viewModel).ShortcutCommandActions();
    int focusRequests = 0;
    // Counts the requests for the whole test; the subscription is kept in a local until the end.
    auto focus = chrome->RequestFocusOnActiveSearchBar.Subscribe([&focusRequests] { ++focusRequests; });

    // The bar starts hidden while the menu is overlaid, so the key itself has to bring the bar
    // back.
    chrome->SetLeftSideBarState(ChromeItemVisualState::Dismissed);
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
    Run(ShortcutKeyCommand::ShowSearch);
    EXPECT_EQ(menus->Runs, QStringList{QStringLiteral("search")});
    EXPECT_EQ(chrome->LeftSideBarState(), ChromeItemVisualState::Overlayed);
    EXPECT_EQ(focusRequests, 1);
    EXPECT_TRUE(chrome->IsProximityHoldLeftSideBar());
    // Shows that the key press started the detection. Asserted, since the steps below mean nothing
    // without a stored dismissal.
    ASSERT_TRUE(lightDismiss->WhenDismissed);
    lightDismiss->DoLightDismiss();
    EXPECT_FALSE(chrome->IsProximityHoldLeftSideBar());
    EXPECT_EQ(chrome->LeftSideBarState(), ChromeItemVisualState::Dismissed);
    EXPECT_EQ(chrome->LeftSideMenuState(), ChromeItemVisualState::Dismissed);

    // A docked menu is neither held nor dismissed; a docked bar stays.
    chrome->SetLeftSideBarState(ChromeItemVisualState::Docked);
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Docked);
    Run(ShortcutKeyCommand::ShowBookmarks);
    EXPECT_EQ(chrome->LeftSideBarState(), ChromeItemVisualState::Docked);
    // The count rises from 1 to 2 on the bookmarks key, so the focus request is not limited to the
    // search key.
    EXPECT_EQ(focusRequests, 2);
    EXPECT_FALSE(chrome->IsProximityHoldLeftSideBar());
    // The earlier dismissal was taken out when it ran, so an empty function here means that the
    // docked press started no new detection.
    EXPECT_FALSE(lightDismiss->WhenDismissed);
}

} // namespace

} // namespace workspace_shortcut_actions_test
} // namespace Kestrova::Views::Workspace::Testing
