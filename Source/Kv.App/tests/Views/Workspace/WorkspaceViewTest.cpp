// The workspace view in a real offscreen window: the tab strip, the loading
// layer and the status slots follow the view model, without a QML warning.
#include "Views/Workspace/ChromeFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Components/ZoomControls.h"
#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenu.h"
#include "Kv.App/Controls/CircularProtractor/CircularProtractor.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/ChromeStateMachineHost.h"
#include "Kv.App/Views/Workspace/Chrome/TabDragBridge.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"
#include "Kv.App/Views/Workspace/ProtractorHost.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceChromeHost.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceWindow.h"
#include "Kv.App/Services/UIBannerStackService.h"
#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"
#include "Kv.App/Views/BannerStack/SimpleBannerView.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "KvTesting/FixedOperatingSystemInfo.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QDropEvent>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_view_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// The list of the test that is running, null between tests. SetUp points it at the fixture's list
// before the handler goes in, and TearDown clears it after the handler comes out, so Collect
// cannot write into a list that is gone.
QStringList* g_warnings = nullptr;
// What was installed before the test, kept for two uses: Collect passes messages on to it, and
// TearDown puts it back. It may be null, so Collect tests it before the call.
QtMessageHandler g_previous = nullptr;

// Qt takes a plain function pointer as its message handler, so this cannot be a capturing lambda
// or a fixture method; that is why it reaches the fixture through the two globals above. Messages
// are passed on whether or not they are kept, so the normal test output stays complete.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // With debug and info left out, warnings and anything graver are kept. QML reports a failed
    // binding or a missing property as a warning, so a mistake in the markup ends up here and
    // fails the test in TearDown.
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        g_warnings->append(message);
    if (g_previous)
        g_previous(type, context, message);
}

// A recorder and a player that are plain rectangles.
class PanelView final : public Kestrova::Services::ISoundRecorderView, public Kestrova::Services::ISoundPlayerView
{
public:
    // Builds the rectangle from a string, so no QML file is needed. The component may die at the
    // end of the constructor, because the object it creates belongs to the caller and is taken by
    // _item. Were the markup not to compile, the cast would give null and Item() would return
    // null.
    explicit PanelView(QQmlEngine& engine)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nRectangle { width: 240; height: 48; color: '#d13438' }", QUrl());
        _item.reset(qobject_cast<QQuickItem*>(component.create()));
    }
    QQuickItem* Item() const override { return _item.get(); }
    // Counted so that a test can tell that the view started the player itself, and did so once.
    void Play() override { ++plays; }
    void Pause() override {}
    void ClearSource() override {}
    int plays = 0;

private:
    // The panel owns its rectangle. A slot in the workspace becomes its visual parent, which in Qt
    // Quick carries no ownership, so the item outlives its stay in the slot and goes with the
    // panel.
    std::unique_ptr<QQuickItem> _item;
};

// A sound service the test plays by hand. It sets status, then raises RecordSoundChanged or
// PlaySoundChanged, the events inherited from the interface; setting status alone announces
// nothing. The pickers, warnings and recording controls are stubs that do no work.
class PanelSoundService final : public Kestrova::Services::ISoundService
{
public:
    explicit PanelSoundService(QQmlEngine& engine) : _engine(engine) {}
    const QStringList& SupportedFileFormats() const override { return _formats; }
    std::shared_ptr<IFile> MediaFile() const override { return nullptr; }
    Kestrova::Services::AudioStatus AudioStatus() const override { return status; }
    void SetAddAudioDelegate(AddAnnotationDelegate) override {}
    void PlaySound(std::shared_ptr<IFile>) override {}
    SharedTask<void> ShowSoundOptionPicker(Kestrova::Services::AudioPreviewIconData,
                                           std::function<void(Shared::Document::Enumerations::AddSoundOption)>) override
    {
        // This statement is what makes the body a coroutine. Without it the function would run off
        // its end with no SharedTask to return.
        co_return;
    }
    void ShowSoundFilePicker() override {}
    void ShowSoundRecorder(Kestrova::Services::AudioPreviewIconData) override {}
    void CloseSoundRecorder() override {}
    // Makes a new recorder on each call and keeps a second reference in recorder. A test can so
    // tell that the workspace asked for one, since the field is null until then, and can compare
    // the item in the slot with this very panel.
    std::shared_ptr<Kestrova::Services::ISoundRecorderView> CreateSoundRecorder() override
    {
        recorder = std::make_shared<PanelView>(_engine);
        return recorder;
    }
    Kestrova::Services::AudioPreviewIconData GetAudioPreviewIconPosition() const override { return {}; }
    SharedTask<bool> WarnCancelRecordingInProgress() override { co_return false; }
    void ToggleStartStopRecording() override {}
    void TogglePauseResumeRecording() override {}
    void CloseRecording() override {}
    SharedTask<std::shared_ptr<IDirectory>> GetTemporaryAudioDirectory() override { co_return nullptr; }

    // Read through AudioStatus() when a listener reacts to an event, so a test must set it before
    // raising. The type is written with its namespace because inside this class the bare name
    // means the method.
    Kestrova::Services::AudioStatus status = Kestrova::Services::AudioStatus::None;
    std::shared_ptr<PanelView> recorder;

private:
    // Borrowed. The fixture declares its engine ahead of the view model and the view, so the
    // engine is destroyed after them and is still there when a recorder is asked for.
    QQmlEngine& _engine;
    QStringList _formats{QStringLiteral(".mp3")};
};

// A canvas state whose on-screen shift key the test shows and hides.
class ShiftKeyCanvas final : public Shared::Canvas::Model::UI::State::UnusedCanvasModelUI
{
public:
    bool IsVirtualShiftKeyVisible() const override { return Visible; }
    // The last write wins, and no write at all counts as released: {} gives false, {true} gives
    // true, {true, false} gives false again.
    bool IsVirtualShiftKeyPressed() const override { return Presses.empty() ? false : Presses.back(); }
    // The value is stored before the event is raised, because a listener is given just the
    // property's name and has to read the value back from here.
    void SetIsVirtualShiftKeyVisible(bool value) override
    {
        Visible = value;
        PropertyChanged.Raise(QStringLiteral("IsVirtualShiftKeyVisible"));
    }
    // Appends each write, repeats included, and raises nothing. The list is a history, so a test
    // that compares it whole also notices a press reported twice.
    void SetIsVirtualShiftKeyPressed(bool value) override { Presses.push_back(value); }
    Shared::Canvas::Model::UI::State::EditMode ActiveEditMode() const override
    {
        return Shared::Canvas::Model::UI::State::EditMode::None;
    }
    bool IsSnappingEnabled() const override { return Snapping; }
    // The event is what lets the two snapping buttons change places after a click; storing the
    // value alone would leave the old button showing.
    void SetIsSnappingEnabled(bool value) override
    {
        Snapping = value;
        PropertyChanged.Raise(QStringLiteral("IsSnappingEnabled"));
    }

    bool Visible = false;
    bool Snapping = false;
    std::vector<bool> Presses;
};

// Gives each test a fresh offscreen window, QML engine, fake workspace, activated view model and
// view. Tests act on the view model or the window, let events run, then look up items by
// objectName. A test that needs the view built under other conditions resets view and makes it
// again, and must then parent the new root itself.
class WorkspaceViewTest : public ::testing::Test
{
protected:
    // The order matters. The message handler goes in first, so that warnings from loading the
    // markup count too, and the view model is activated before the view is made on it.
    void SetUp() override
    {
        g_warnings = &warnings;
        g_previous = qInstallMessageHandler(Collect);
        viewModel = w.MakeViewModel();
        WaitFor(viewModel->Activate());
        view = std::make_unique<WorkspaceView>(viewModel, engine);
        // Without a parent in the window the root would be neither drawn nor reachable by the
        // mouse. Nothing else sizes it here, so it is given the window's own 800 by 500, and scene
        // positions then serve as window positions.
        view->Root()->setParentItem(window.Root());
        view->Root()->setSize(QSizeF(800, 500));
        QuickWindow::ProcessEvents();
    }
    // The view goes before the view model it shows, and pending events run while the handler is
    // still in place. A warning caused by taking things down therefore fails the test as one
    // during the test does.
    void TearDown() override
    {
        view.reset();
        viewModel.reset();
        QuickWindow::ProcessEvents();
        qInstallMessageHandler(g_previous);
        g_warnings = nullptr;
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }

    // Repeater items are children in the item tree only.
    static void CollectItems(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
    {
        // Walks depth first and adds a parent ahead of its children. It goes on below a match, so
        // an item nested in another of the same name is found as well.
        if (item->objectName() == name)
            found << item;
        for (auto* child : item->childItems())
            CollectItems(child, name, found);
    }
    static QList<QQuickItem*> FindAll(QQuickItem* under, const QString& name)
    {
        QList<QQuickItem*> found;
        CollectItems(under, name, found);
        return found;
    }
    // The first match in depth-first order, or null. Where several items share a name, such as the
    // texts of the tabs, use FindAll instead.
    QQuickItem* Find(const QString& name) const
    {
        const auto found = FindAll(view->Root(), name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The names are sorted, so a test compares which tabs are there and not their order in the
    // strip. Repeats stay: two tabs of one name give two entries.
    QStringList StripNames() const
    {
        QStringList names;
        for (auto* text : FindAll(view->Root(), QStringLiteral("TabName")))
            names << text->property("text").toString();
        names.sort();
        return names;
    }
    void Click(QQuickItem* item)
    {
        // A fatal assertion leaves Click alone and not the test that called it. A test that cannot
        // go on after a missing item wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // A frame first: the strip's row lays its tabs out when it polishes.
        window.Window->grabWindow();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
        QuickWindow::ProcessEvents();
    }
    // Tabs are named by their host's place in the window: the host at index 0 is Tab_0. The place
    // is looked up on each call, so ask again after tabs have been opened or closed and do not
    // keep the item.
    QQuickItem* TabOf(const HostPtr& host) const
    {
        return Find(QStringLiteral("Tab_%1").arg(w.window->DocumentHosts()->IndexOf(host)));
    }
    // Saves a picture in the test's temporary folder for a person to look at. The check is that
    // the file could be written; the picture is compared with nothing.
    void Shot(const char* name)
    {
        const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(window.Window->grabWindow().save(shot));
    }

    // Members are destroyed in reverse, so the order here is a rule: the view and its model go
    // before the workspace fakes, the engine and the window they use, and this list goes last.
    QStringList warnings;
    QuickWindow window{800, 500};
    QQmlEngine engine;
    WorkspaceWindow w;
    std::shared_ptr<WorkspaceViewModel> viewModel;
    std::unique_ptr<WorkspaceView> view;
};

TEST_F(WorkspaceViewTest, PickedFilesShowInTheStripAndAClickSwitchesTheTab)
{
    // Two files picked in one go get a tab each, in the order picked, and the last becomes the
    // shown one. The strip's names are compared sorted, which is why Invoice.pdf stands first in
    // the expectation.
    w.files->Picked = {QStringLiteral("/documents/Report.pdf"), QStringLiteral("/documents/Invoice.pdf")};
    WaitFor(viewModel->OpenFilesBrowser());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(StripNames(), (QStringList{QStringLiteral("Invoice.pdf"), QStringLiteral("Report.pdf")}));
    EXPECT_EQ(viewModel->DocumentHostName(), "Invoice.pdf") << "the last picked file is shown";

    // Index 0 is Report.pdf, which is not the shown tab at this point, so the click has a real
    // switch to make. The switch is then checked in the workspace, in the view model and in the
    // tab's own markup.
    const auto first = w.window->DocumentHosts()->At(0);
    Click(TabOf(first));
    EXPECT_EQ(w.Shown(), first);
    EXPECT_EQ(viewModel->DocumentHostName(), "Report.pdf");
    EXPECT_TRUE(TabOf(first)->property("selected").toBool());
    Shot("WorkspaceView-tabs.png");
}

TEST_F(WorkspaceViewTest, LoadingLayerAndStatusSlotsFollowTheirFlags)
{
    auto* loading = Find(QStringLiteral("LoadingLayer"));
    auto* denied = Find(QStringLiteral("StatusAccessDenied"));
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(denied, nullptr);
    EXPECT_FALSE(loading->isVisible());

    const auto file = WorkspaceWindow::File("Large.pdf");
    // Naming the path creates its entry in Gates, and that entry holds the open back until
    // TrySetResult. It must be there before OpenFile starts, or the file could finish loading
    // before the layer is looked at.
    w.files->Gates[file->Path()];
    // The task is kept and not awaited yet: it waits on the gate, which is opened further down, so
    // WaitFor here would have nothing to end it.
    auto open = viewModel->OpenFile(file, true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(loading->isVisible());
    Shot("WorkspaceView-loading.png");
    w.files->Gates[file->Path()].TrySetResult();
    WaitFor(open);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(Find(QStringLiteral("DocumentRegion"))->isVisible());

    EXPECT_FALSE(denied->isVisible());
    // Losing access swaps two regions: the denied slot comes up and the document region goes. Both
    // sides are checked, since either could follow the flag without the other.
    viewModel->ActiveContextDoc()->SetHasAccess(false);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(denied->isVisible());
    EXPECT_FALSE(Find(QStringLiteral("DocumentRegion"))->isVisible());
}

TEST_F(WorkspaceViewTest, TheStatusViewsFollowTheShownTabAndCloseIt)
{
    const auto& models = viewModel->StatusViewModels();
    // The tests below call through these pointers, so a missing model has to end the test here.
    ASSERT_TRUE(models.Loading && models.Converting && models.Unavailable && models.AccessDenied && models.Operation);
    // Each view sits in its slot of the markup once it is first shown.
    const auto placed = [&](const char* slot) { return !Find(QString::fromLatin1(slot))->childItems().isEmpty(); };
    // The loading slot has its view before the test has opened any file, though the layer itself
    // is not visible then. Placed and visible are two separate things.
    EXPECT_TRUE(placed("LoadingLayer"));

    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Report.pdf"), true));
    QuickWindow::ProcessEvents();
    const auto shown = w.Shown();
    ASSERT_TRUE(shown);
    // The models are handed the shown host by the workspace; the test gives them nothing. One is
    // checked by its name and one by the host itself.
    EXPECT_EQ(models.Loading->DisplayName(), "Report.pdf");
    EXPECT_EQ(models.Converting->DocumentHost(), shown);

    // The shown tab's long operation fills the panel; its close empties it.
    auto host = std::dynamic_pointer_cast<Kestrova::Services::DocumentHost>(shown);
    // The shown host comes as an interface pointer, and the operation is set through the concrete
    // class, so the cast has to succeed before going on.
    ASSERT_TRUE(host);
    EXPECT_FALSE(viewModel->IsVisibleDocumentOperationManager());
    auto manager = std::make_shared<Kestrova::Services::DocumentOperationManager>(
        std::make_shared<Kestrova::Services::InlineUIThreadService>(), Kestrova::Services::DocumentOperationType::Exporting,
        QStringLiteral("Export"));
    host->SetOperationManager(manager);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(viewModel->IsVisibleDocumentOperationManager());
    EXPECT_EQ(models.Operation->OperationManager(), manager);
    // A failed operation does not clear the panel by itself. It stays up with its view until the
    // close command below, which also takes the manager off the host.
    manager->SetOperationCompletedWithFailure(QStringLiteral("Disk full"));
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(placed("activeDocumentOperationStatusViewPlaceholder"));
    EXPECT_TRUE(Find(QStringLiteral("ActiveDocumentOperationManagerView"))->isVisible());
    Shot("WorkspaceView-operation.png");
    models.Operation->CloseCommand.Execute(QVariant());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(host->OperationManager(), nullptr);
    EXPECT_FALSE(viewModel->IsVisibleDocumentOperationManager());

    viewModel->ActiveContextDoc()->SetHasAccess(false);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(placed("StatusAccessDenied"));
    Shot("WorkspaceView-access-denied.png");
    models.AccessDenied->CloseDocumentCommand.Execute(QVariant());
    // The command returns before the tab is gone, so the test waits for the window to have no
    // hosts. A fatal check fits, being the last thing the test has to prove.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return w.window->DocumentHosts()->Count() == 0; }, 5000))
        << "closing from the status view closes the shown tab";
}

TEST_F(WorkspaceViewTest, TheProtractorIsOfferedWhileADocumentShowsAndLiesOverIt)
{
    // A null protractor must be refused with the parameter's name. ADD_FAILURE covers the case
    // where nothing is thrown; an exception of another type is not caught here and fails the test
    // as well.
    try {
        viewModel->SetProtractor(nullptr);
        ADD_FAILURE() << "no protractor was taken";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "pvm");
    }
    // The view hosts the protractor its view model has when it is made.
    auto dial = std::make_shared<FakeDial>();
    auto protractor = std::make_shared<ProtractorViewModel>(dial, std::make_shared<FakeTransformer>());
    // The old view goes first, then the protractor is set, then a new view is made that finds it.
    // The new root is a different item, so parent and size have to be given again as in SetUp.
    view.reset();
    viewModel->SetProtractor(protractor);
    view = std::make_unique<WorkspaceView>(viewModel, engine);
    view->Root()->setParentItem(window.Root());
    view->Root()->setSize(QSizeF(800, 500));
    QuickWindow::ProcessEvents();
    ASSERT_NE(view->Protractor(), nullptr);
    auto* holder = Find(QStringLiteral("ProtractorHolder"));
    ASSERT_NE(holder, nullptr);
    // Counts protractor controls directly under the holder: 0 while it is hidden and 1 while it
    // shows. A lambda is used because the number is asked for again after each step.
    const auto hosted = [&] { return holder->findChildren<Controls::CircularProtractor*>(QString(), Qt::FindDirectChildrenOnly).size(); };

    // Without a document the dial offers nothing and an active protractor stays hidden.
    EXPECT_TRUE(dial->Items.empty());
    // Activation succeeds even with no document, yet nothing is hosted. It is switched off again
    // so that the later activation starts from an inactive protractor.
    EXPECT_TRUE(WaitFor(protractor->ActivateProtractor()));
    EXPECT_EQ(hosted(), 0);
    protractor->DeactivateProtractor();

    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Plan.pdf"), true));
    // OpenFile may finish before the document's view model is in place, so the test waits for that
    // separately.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->DocumentVM() != nullptr; }, 5000));
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Sketch.pdf"), true));
    // Both conditions are needed: a view model alone could still be the one of Plan.pdf, the tab
    // shown before.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->DocumentHostName() == "Sketch.pdf" && viewModel->DocumentVM(); }, 5000));
    // Plan.pdf puts an item on the dial, and the switch to Sketch.pdf takes it off and puts one
    // back. That leaves one item and one removal; two items would mean the old one had been left
    // behind.
    EXPECT_EQ(dial->Items.size(), 1u) << "a tab switch takes the item off and puts one back";
    EXPECT_EQ(dial->Removed, 1);

    EXPECT_TRUE(WaitFor(protractor->ActivateProtractor()));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(hosted(), 1);
    auto* control = holder->findChild<Controls::CircularProtractor*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->size(), holder->size());
    // A smaller root, 700 by 450, tells a control that follows its holder from one that was sized
    // once. The first size comes back afterwards for the scale check and the picture.
    view->Root()->setSize(QSizeF(700, 450));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(control->size(), holder->size()) << "it fills its holder after a resize";
    view->Root()->setSize(QSizeF(800, 500));
    QuickWindow::ProcessEvents();
    // The fake document view is at zoom 1; the offscreen display at one pixel per unit.
    EXPECT_DOUBLE_EQ(view->Protractor()->ScaleFactor(), viewModel->ViewerScale() / window.Window->effectiveDevicePixelRatio());
    Shot("WorkspaceView-protractor.png");

    // Closing the last document takes the item off and hides the protractor.
    WaitFor(viewModel->CloseAllDocs({}));
    // When the last tab goes, three things have to follow: the dial loses its item, the protractor
    // becomes inactive, and its control leaves the holder.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return w.window->DocumentHosts()->Count() == 0; }, 5000));
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(dial->Items.empty());
    EXPECT_FALSE(protractor->IsProtactorActive().Value());
    EXPECT_EQ(hosted(), 0);
}

TEST_F(WorkspaceViewTest, ATabDragCarriesTheTabsRecordAndItsOwnStripRefusesIt)
{
    // The markup and the C++ accessor must share one bridge. Once that is shown, the calls on
    // TabDrag() below stand for those the tab strip makes.
    auto* bridge = view->Root()->property("tabDrag").value<QObject*>();
    ASSERT_EQ(bridge, view->TabDrag());
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Moving.pdf"), true));
    ASSERT_EQ(w.window->DocumentHosts()->Count(), 1);
    // An empty token means that no drag has begun. There is a tab at index 0 here, so the reason
    // is the factory, which is set just below.
    EXPECT_TRUE(view->TabDrag()->beginDrag(0).isEmpty()) << "without the window's records no tab leaves it";

    std::shared_ptr<Kestrova::Services::IDocumentHost> dragged;
    // beginDrag calls this with the host of the tab at the given index, and the record returned
    // stands behind the token. The host is noted on the way so that the test can compare it with
    // the one in the window.
    view->SetTabMoveDetailsFactory([&](std::shared_ptr<Kestrova::Services::IDocumentHost> host) {
        dragged = host;
        return std::make_shared<Chrome::TabMoveDetails>(w.workspace, w.hosts, std::make_shared<ClosingFacade>(), host);
    });
    const QString token = view->TabDrag()->beginDrag(0);
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(dragged, w.window->DocumentHosts()->At(0));
    // The record names this window's own workspace, and the strip recognises it by the token.
    // Refusing it keeps a tab from being moved into the window it is already in.
    EXPECT_FALSE(view->TabDrag()->canAccept(token)) << "the tab is this window's already";
    view->TabDrag()->endDrag(token);
}

TEST_F(WorkspaceViewTest, TheRecorderAndThePlayerShowBesideTheToolbarWhileTheServiceHasThem)
{
    try {
        // The setter refuses null and names its parameter, in the same way as the protractor's.
        viewModel->SetSoundService(nullptr);
        ADD_FAILURE() << "no sound service was taken";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "soundService");
    }
    auto sounds = std::make_shared<PanelSoundService>(engine);
    // The view already exists here. Unlike the protractor, the sound service can arrive later, and
    // the view still follows it.
    viewModel->SetSoundService(sounds);
    auto* recorderSlot = Find(QStringLiteral("soundRecorderViewContainer"));
    auto* playerSlot = Find(QStringLiteral("soundPlayerControlContainer"));
    ASSERT_TRUE(recorderSlot && playerSlot);

    // Status first, event second: the event carries no value, so whoever hears it has to ask the
    // service.
    sounds->status = Kestrova::Services::AudioStatus::RecordingIdle;
    sounds->RecordSoundChanged.Raise();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(viewModel->IsRecordingSound());
    ASSERT_TRUE(sounds->recorder);
    // Comparing the whole list shows that the slot holds the service's recorder and nothing else.
    EXPECT_EQ(recorderSlot->childItems(), QList<QQuickItem*>{sounds->recorder->Item()});
    // Without a toolbar state the toolbar floats on the left.
    EXPECT_EQ(QQmlProperty::read(recorderSlot, QStringLiteral("anchors.leftMargin")).toDouble(), 60);
    EXPECT_EQ(QQmlProperty::read(recorderSlot, QStringLiteral("anchors.topMargin")).toDouble(), 60);

    auto player = std::make_shared<PanelView>(engine);
    // The player travels with the event, whereas the recorder is made on request through
    // CreateSoundRecorder. This is why the test makes this panel itself.
    sounds->PlaySoundChanged.Raise(player);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->SoundPlayerView(), player);
    EXPECT_EQ(playerSlot->childItems(), QList<QQuickItem*>{player->Item()});
    EXPECT_EQ(player->plays, 1);
    Shot("WorkspaceView-sound.png");

    // Recording ends through the status, playing ends through a null player. Both slots must then
    // be empty, so that neither panel is left lying over the page.
    sounds->status = Kestrova::Services::AudioStatus::None;
    sounds->RecordSoundChanged.Raise();
    sounds->PlaySoundChanged.Raise(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(viewModel->IsRecordingSound());
    EXPECT_TRUE(recorderSlot->childItems().isEmpty());
    EXPECT_TRUE(playerSlot->childItems().isEmpty());
    EXPECT_EQ(player->Item()->parentItem(), nullptr) << "the panel stays the player's";
}

// A file a drop takes for a PDF: the disk stores here open no model.
bool WritePdfHeader(const QString& path)
{
    QFile file(path);
    // The write is tried after a successful open, and the header's nine bytes make the result
    // greater than 0, where a failed write gives -1. The file is flushed and closed as the QFile
    // goes out of scope, before the caller uses the path.
    return file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n") > 0;
}

TEST_F(WorkspaceViewTest, ADroppedPdfOpensInATab)
{
    // This is the object the markup hands its drops to. The test calls it by method name, as QML
    // would.
    auto* target = view->Root()->property("dropTarget").value<QObject*>();
    ASSERT_NE(target, nullptr);
    QTemporaryDir folder;
    // The extension is in capitals on purpose: a PDF must be known as one whatever the case of its
    // name.
    const QString pdf = folder.filePath(QStringLiteral("Dropped.PDF"));
    ASSERT_TRUE(WritePdfHeader(pdf));
    // A start of -1 tells a call that was not made, for instance because the signature did not
    // match, from one that ran and started no file, which would give 0.
    int started = -1;
    // Two files go in and one is started, the PDF. The text file is not even written to disk. The
    // parentheses around the list keep the preprocessor from reading the comma between the two
    // files as the start of another macro argument.
    QMetaObject::invokeMethod(target, "drop", Q_RETURN_ARG(int, started),
                              Q_ARG(QList<QUrl>, (QList<QUrl>{QUrl::fromLocalFile(pdf),
                                                             QUrl::fromLocalFile(folder.filePath("notes.txt"))})));
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return w.window->DocumentHosts()->Count() == 1; }, 5000));
    EXPECT_EQ(viewModel->DocumentHostName(), "Dropped.PDF");
}

// The same drop as another program makes it: the window's own drag events,
// offering a copy or a link of two files, of which only the PDF is taken.
TEST_F(WorkspaceViewTest, APdfDraggedInFromAnotherProgramOpensInATabAsALink)
{
    auto* area = Find(QStringLiteral("FileDropArea"));
    ASSERT_NE(area, nullptr);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Dragged.pdf"));
    ASSERT_TRUE(WritePdfHeader(pdf));
    // The drag events keep a pointer to this data and no copy, so it has to live until the last of
    // them has been sent.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(folder.filePath(QStringLiteral("notes.txt")))});
    const QPoint at = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
    // Two actions are offered, so that the link found in the answers below is the drop area's
    // choice and not the only one left.
    const Qt::DropActions offered = Qt::CopyAction | Qt::LinkAction;

    // As the platform delivers a drag: an entry, then a move whose answer
    // is what the other program is told.
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, {});
    // sendEvent delivers before it returns, so the answer can be read from the event straight
    // afterwards.
    QCoreApplication::sendEvent(window.Window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a PDF among the files is taken";
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.Window.get(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::LinkAction) << "the file is taken as a link, not copied";
    QDropEvent dropped(QPointF(at), offered, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.Window.get(), &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    EXPECT_EQ(dropped.dropAction(), Qt::LinkAction);
    // The drop is answered at once, but the tab comes later, so the count is waited for.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return w.window->DocumentHosts()->Count() == 1; }, 5000));
    EXPECT_EQ(viewModel->DocumentHostName(), "Dragged.pdf");

    // Files without a PDF among them are refused at the door.
    QMimeData text;
    // The same text file as before, now without the PDF beside it. The first drag was accepted
    // because of the PDF alone.
    text.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("notes.txt")))});
    QDragEnterEvent refusedEnter(at, offered, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.Window.get(), &refusedEnter);
    EXPECT_FALSE(refusedEnter.isAccepted());
    QDragMoveEvent refusedMove(at, offered, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.Window.get(), &refusedMove);
    EXPECT_FALSE(refusedMove.isAccepted());
    // A refused drag still has to leave, or the area would be left in the middle of one. No drop
    // was sent, so the count must stay at the one tab from before.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window.Window.get(), &leave);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(w.window->DocumentHosts()->Count(), 1);
}

TEST_F(WorkspaceViewTest, WhileAModalOrAFormIsUpTheWindowLeavesDropsToIt)
{
    auto* area = Find(QStringLiteral("FileDropArea"));
    ASSERT_NE(area, nullptr);
    // Enabled to begin with, or the checks in the loop would prove nothing.
    EXPECT_TRUE(area->isEnabled());
    // Each region is raised and lowered by itself, so both are shown to switch the drop area off,
    // and to give it back before the next one starts. No events need to run in between: a QML
    // binding follows its property as it is set.
    for (const char* region : {"_ModalViewPlaceholder", "_LegacyModalDialog"}) {
        auto* shown = Find(QString::fromLatin1(region));
        ASSERT_NE(shown, nullptr) << region;
        shown->setProperty("active", true);
        EXPECT_FALSE(area->isEnabled()) << region;
        shown->setProperty("active", false);
        EXPECT_TRUE(area->isEnabled()) << region;
    }
}

TEST_F(WorkspaceViewTest, AFileFromTheRegistrarGetsATabWhoseCloseButtonRemovesIt)
{
    const auto file = WorkspaceWindow::File("Letter.pdf");
    // A title that differs from the file name, so that a tab that took it would fail the
    // comparisons below.
    w.files->Titles.insert(file->Path(), QStringLiteral("Letter to Ada"));
    // Holds the open back for this path, so that the tab can be seen while its file is still
    // loading.
    w.files->Gates[file->Path()];
    // Opened through the registrar and not the view model. The strip must show tabs that other
    // parts of the program add as well.
    auto open = w.registrar->OpenUserFile(file, true);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(StripNames(), QStringList{QStringLiteral("Letter.pdf")}) << "the placeholder shows the file's name";
    w.files->Gates[file->Path()].TrySetResult();
    WaitFor(open);
    QuickWindow::ProcessEvents();
    // Once open the tab is named by its document model, after the file; these
    // disk stores open no model, so the tab keeps the file's name.
    EXPECT_EQ(StripNames(), QStringList{QStringLiteral("Letter.pdf")}) << "then the document model's";
    auto* tab = TabOf(w.window->DocumentHosts()->At(0));
    ASSERT_NE(tab, nullptr);
    // value(0) gives null when the tab has no close button, and Click then reports that. The
    // search is limited to this tab, so the button of another cannot be taken.
    Click(FindAll(tab, QStringLiteral("TabClose")).value(0));
    // The result is not looked at here. If the tab stayed, the empty strip expected two lines down
    // would fail.
    QuickWindow::WaitUntil([this] { return w.window->DocumentHosts()->IsEmpty(); });
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(StripNames().isEmpty());
    // One close leaves one record; a second would mean the tab had been closed twice.
    EXPECT_EQ(w.closed->Records.size(), 1);
}

TEST_F(WorkspaceViewTest, RegionsStayEmptyUntilRegisteredAndStatesAreEnteredByName)
{
    auto* region = qobject_cast<QQuickItem*>(Find(QStringLiteral("DocumentRegion")));
    ASSERT_NE(region, nullptr);
    // The region is there as an item before anything is loaded into it, so a missing region and an
    // empty one can be told apart.
    EXPECT_EQ(region->property("item").value<QObject*>(), nullptr);
    // A region name unknown to the markup throws and is not passed over, so a misspelt name shows
    // up where it is registered.
    EXPECT_THROW(view->Regions().Register(QStringLiteral("Nowhere"), QUrl()), Shared::Diagnostics::ArgumentException);
    // The states live in the markup under named objects. They are read back from there, so the
    // test sees what QML took and not what the C++ side remembers.
    view->SetChromeState(QStringLiteral("TopDockLeftNoneMenuNone"));
    EXPECT_EQ(view->Root()->findChild<QObject*>(QStringLiteral("ChromeStates"))->property("state").toString(),
              "TopDockLeftNoneMenuNone");
    view->SetSystemAppIconState(QStringLiteral("AppIconAlignedTop"));
    EXPECT_EQ(view->Root()->findChild<QObject*>(QStringLiteral("SystemAppIconStates"))->property("state").toString(),
              "AppIconAlignedTop");
    // FadeNames and the markup must agree. A name added to or changed on one side alone is caught
    // here.
    for (const QString& fade : WorkspaceView::FadeNames())
        EXPECT_NE(view->Root()->findChild<QObject*>(fade), nullptr) << fade.toStdString();
}

TEST_F(WorkspaceViewTest, EveryChromeStateIsEnteredByNameWithOrWithoutTransitions)
{
    const auto state = [this](const char* group) {
        return view->Root()->findChild<QObject*>(QString::fromLatin1(group))->property("state").toString();
    };
    const QStringList& icons = ChromeStateMachine::AppIconStateNames();
    const QStringList& expanders = ChromeStateMachine::ExpanderStateNames();
    // Walks all chrome states and takes the other two lists along by remainder, so a shorter list
    // starts again at its first name. Even steps run with transitions and odd ones without. In
    // both cases the state's name must change at once, even while the regions are still moving.
    for (qsizetype i = 0; i < ChromeStateMachine::ChromeStateNames().size(); ++i) {
        const QString& name = ChromeStateMachine::ChromeStateNames()[i];
        view->GoToChromeStates({icons[i % icons.size()], name, expanders[i % expanders.size()]}, i % 2 == 0);
        EXPECT_EQ(state("ChromeStates"), name);
        EXPECT_EQ(state("SystemAppIconStates"), icons[i % icons.size()]);
        EXPECT_EQ(state("ChromeExpanderStates"), expanders[i % expanders.size()]);
    }
    // The loop ended on the last name, so an ignored request leaves that one standing.
    view->SetChromeState(QStringLiteral("NoSuchState"));
    EXPECT_EQ(state("ChromeStates"), ChromeStateMachine::ChromeStateNames().last()) << "an unknown name is left alone";

    // Without transitions the regions take the state's values at once.
    view->GoToChromeStates({QStringLiteral("AppIconDismissed"), QStringLiteral("TopNoneLeftNoneMenuNone"),
                            QStringLiteral("TopNoneLeftNoneMenuNone")},
                           false);
    auto* chrome = view->Root()->findChild<QObject*>(QStringLiteral("ChromeLayout"));
    ASSERT_NE(chrome, nullptr);
    // Read directly after the call with no events run, which is what tells a jump from an
    // animation.
    EXPECT_DOUBLE_EQ(chrome->property("titleBarReveal").toDouble(), 0);
    EXPECT_FALSE(Find(QStringLiteral("TabStrip"))->isVisible());
    Shot("WorkspaceView-chromeDismissed.png");

    view->SetAutoDismissSpeedRatio(0.3);
    auto* animation = view->Root()->findChild<QObject*>(QStringLiteral("ChromeTransitionAnimation"));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->property("duration").toInt(), 1000) << "300 ms at 0.3 of the speed";
    // The duration is 300 divided by the ratio, so 0 has no duration to give. The value from
    // before, 1000, has to stay.
    view->SetAutoDismissSpeedRatio(0);
    EXPECT_EQ(animation->property("duration").toInt(), 1000) << "a ratio of 0 is refused";
    view->SetAutoDismissSpeedRatio(1.0);
    EXPECT_EQ(animation->property("duration").toInt(), 300);
}

TEST_F(WorkspaceViewTest, ASideMenuSlidingAwayTakesNoClicks)
{
    auto* menu = qobject_cast<QQuickItem*>(Find(QStringLiteral("leftSideMenuContainer")));
    ASSERT_NE(menu, nullptr);
    // Brings the menu in without a slide, so the dismissal below starts from a menu that is fully
    // out.
    view->GoToChromeStates({QStringLiteral("AppIconDismissed"), QStringLiteral("TopDockLeftDockMenuDock"),
                            QStringLiteral("TopDockLeftDockMenuDock")},
                           false);
    EXPECT_TRUE(menu->isEnabled());
    // Dismissed with its slide: what it still covers while it goes is
    // already the page's.
    view->GoToChromeStates({QStringLiteral("AppIconDismissed"), QStringLiteral("TopDockLeftDockMenuNone"),
                            QStringLiteral("TopDockLeftDockMenuNone")},
                           true);
    auto* chrome = view->Root()->findChild<QObject*>(QStringLiteral("ChromeLayout"));
    ASSERT_NE(chrome, nullptr);
    // This check gives the next one its meaning: the menu is still partly out when it is found
    // disabled, so it was not disabled by reaching the end of its slide.
    EXPECT_GT(chrome->property("leftSideMenuReveal").toDouble(), 0) << "still sliding";
    EXPECT_FALSE(menu->isEnabled());
    view->GoToChromeStates({QStringLiteral("AppIconDismissed"), QStringLiteral("TopDockLeftDockMenuOver"),
                            QStringLiteral("TopDockLeftDockMenuOver")},
                           true);
    EXPECT_TRUE(menu->isEnabled()) << "a menu coming in takes clicks at once";
}

TEST_F(WorkspaceViewTest, TheFloatingZoomFieldWritesTypedZoomsBackInRange)
{
    const auto file = WorkspaceWindow::File("Zoomed.pdf");
    WaitFor(viewModel->OpenFile(file, true));
    QuickWindow::ProcessEvents();
    auto* zoom = Find(QStringLiteral("Zoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_TRUE(Find(QStringLiteral("UndoRedo"))->isVisible());
    auto* controls = view->Root()->findChild<Components::ZoomControls*>(QStringLiteral("ZoomControls"));
    ASSERT_NE(controls, nullptr);
    // Tries the way from the view model to the field first; typed values below take the opposite
    // way.
    viewModel->SetViewerScale(1.0);
    QuickWindow::ProcessEvents();
    EXPECT_DOUBLE_EQ(controls->ZoomScale(), 1.0);
    // 99999.0 / 50 is 1999.98, far past the range. The value is taken, as the true shows, but is
    // written back as 25, the upper end.
    EXPECT_TRUE(controls->commitTypedScale(99999.0 / 50));
    EXPECT_DOUBLE_EQ(viewModel->ViewerScale(), 25.0);
    // A zoom of 0 is turned down, not raised to the lower end: the call returns false and the zoom
    // stays at 25.
    EXPECT_FALSE(controls->commitTypedScale(0));
    EXPECT_DOUBLE_EQ(viewModel->ViewerScale(), 25.0);

    // The zoom drawer holds the annotation toggle.
    auto* drawer = Find(QStringLiteral("ZoomDrawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(drawer->isVisible());
    auto* toggle = Find(QStringLiteral("ToggleAnnotations"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(drawer->isAncestorOf(toggle));

    // The undo buttons and the zoom lock come from the view model's bindings.
    auto* undo = Find(QStringLiteral("UndoRedo"));
    // The commands are objects the view model hands to the markup, and they are there even when
    // there is nothing to undo. The button's enabled state is a matter of its own.
    EXPECT_NE(undo->property("undoCommand").value<QObject*>(), nullptr);
    EXPECT_NE(undo->property("redoCommand").value<QObject*>(), nullptr);
    EXPECT_FALSE(Find(QStringLiteral("UndoButton"))->isEnabled()) << "nothing to undo";
    EXPECT_FALSE(zoom->property("isZoomLocked").toBool());
    viewModel->ZoomLockChanged(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(zoom->property("isZoomLocked").toBool());
    Shot("WorkspaceView-zoom.png");
}

TEST_F(WorkspaceViewTest, TheChromeRulesDriveTheMarkupsStatesAndSpeed)
{
    // Declared before the settings, so the folder is removed after they are gone. Settings kept in
    // it start out fresh and leave none behind for other tests.
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    // Has to be set before the machine is made, which is handed the settings in its constructor.
    settings->Set(AppData::Settings::Keys::IsAutoDismiss2Available, true);
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    // Time that moves when the test says so. The dismissal delay passes in one call to Advance and
    // cannot run out early on a slow machine.
    auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    WorkspaceChromeHost host(*view, {});
    // The last argument runs the machine's work on the spot. That is why the states below can be
    // read without letting events run.
    ChromeStateMachine machine(chrome, settings, host, time, [](std::function<void()> work) { work(); });
    // Connected ahead of the first state, so that the initial change already reaches the markup.
    host.ConnectStateChanges(machine);
    const auto state = [this](const char* group) {
        return view->Root()->findChild<QObject*>(QString::fromLatin1(group))->property("state").toString();
    };

    machine.SetInitialChromeState();
    EXPECT_EQ(state("ChromeStates"), "TopDockLeftDockMenuNone");
    EXPECT_EQ(state("SystemAppIconStates"), "AppIconAlignedTop");
    EXPECT_EQ(state("ChromeExpanderStates"), "TopDockLeftDockMenuNone");

    // The first render moves the docked regions to lying over the page. They stay so until the
    // delay has run, which makes this a step of its own between docked and gone.
    machine.OnFirstRender(1, 1);
    EXPECT_EQ(state("ChromeStates"), "TopOverLeftOverMenuNone");
    // After 350 virtual milliseconds the regions are away, and the slow ratio of 0.3 has reached
    // the markup. The cycle below must put it back to 1.0, or a reveal the user asks for would be
    // as slow as the automatic one.
    time->Advance(std::chrono::milliseconds(350));
    EXPECT_EQ(state("ChromeStates"), "TopNoneLeftNoneMenuNone");
    EXPECT_DOUBLE_EQ(view->Root()->property("autoDismissSpeedRatio").toDouble(), 0.3);
    machine.CycleChromeItemState();
    EXPECT_EQ(state("ChromeStates"), "TopDockLeftDockMenuNone");
    EXPECT_DOUBLE_EQ(view->Root()->property("autoDismissSpeedRatio").toDouble(), 1.0) << "the next change runs at speed";
}

TEST_F(WorkspaceViewTest, TheWindowsPointerFirstRenderAndTapsDriveTheChromeRules)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    settings->Set(AppData::Settings::Keys::IsAutoDismiss2Available, true);
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    chrome->SetIsProximityShowAvailable(true);
    auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    // Read by a lambda each time the host asks, so changing the variable is enough to raise or
    // lower a modal.
    bool modal = false;
    auto toolbar = Enumerations::ToolbarDockState::FloatingTop;
    Shared::Types::Framework::Event<> toolbarChanged;
    // Made with new and not deleted here: the host takes the view as its parent, as the next check
    // shows, so the view destroys it along with itself.
    auto* attached = new Chrome::ChromeStateMachineHost(
        *view, *window.Window,
        {chrome, settings, w.display, time, [&toolbar] { return toolbar; }, [&modal] { return modal; },
         [&toolbarChanged](std::function<void()> changed) { return toolbarChanged.Subscribe(std::move(changed)); }});
    ASSERT_EQ(attached->parent(), view.get());
    const auto state = [this] {
        return view->Root()->findChild<QObject*>(QStringLiteral("ChromeStates"))->property("state").toString();
    };
    const auto move = [this](QPoint at) {
        QTest::mouseMove(window.Window.get(), at);
        QuickWindow::ProcessEvents();
    };
    EXPECT_EQ(state(), "TopDockLeftDockMenuNone") << "the initial state is set at once";

    // The host hears of the first render from the display, so the test raises it there and does
    // not call the machine.
    w.display->RenderOccurred();
    EXPECT_EQ(state(), "TopOverLeftOverMenuNone");
    time->Advance(std::chrono::milliseconds(350));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(state(), "TopNoneLeftNoneMenuNone") << "auto dismiss finishes on the UI thread";

    struct Row
    {
        QPoint At;
        bool Modal;
        const char* Expected;
    };
    // The rows build on each other. Near the corner the chrome comes in and in the middle it goes.
    // The third row returns to the corner with a modal up and must change nothing, which can be
    // seen because the second row left the chrome away.
    const Row rows[] = {
        {{5, 5}, false, "TopOverLeftOverMenuNone"},
        {{400, 300}, false, "TopNoneLeftNoneMenuNone"},
        {{5, 5}, true, "TopNoneLeftNoneMenuNone"},
    };
    for (const Row& row : rows) {
        // Set before the pointer moves, since the rule is judged on the move. The position is
        // still recorded while a modal is up; it is the reveal that is held back.
        modal = row.Modal;
        move(row.At);
        EXPECT_EQ(state(), row.Expected) << row.At.x() << "," << row.At.y() << " modal " << row.Modal;
        EXPECT_EQ(attached->PointerPosition(), QPointF(row.At));
    }

    // A region is registered by URL, so its content has to be a real file. It is closed before it
    // is registered, so that the text is on disk when QML reads it.
    QFile menuFile(dir.filePath("Menu.qml"));
    ASSERT_TRUE(menuFile.open(QIODevice::WriteOnly));
    menuFile.write("import QtQuick\nRectangle { color: \"steelblue\" }\n");
    menuFile.close();
    view->Regions().Register(QStringLiteral("LeftSideMenu"), QUrl::fromLocalFile(menuFile.fileName()));
    chrome->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Docked);
    QuickWindow::ProcessEvents();
    // Draws a frame, which lets the newly docked menu get its width. The tap's position is worked
    // out from that width below.
    window.Window->grabWindow();
    auto* menu = Find(QStringLiteral("leftSideMenuContainer"));
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(menu->width(), 0);
    int dismissed = 0;
    // Starts listening for a tap outside the menu and counts how often it is told of one.
    attached->Host().StartLightDismiss([&dismissed] { ++dismissed; });
    const QPointF inside = menu->mapToScene(QPointF(menu->width() / 2, menu->height() / 2));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, inside.toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(dismissed, 0) << "a tap inside the side menu keeps it";
    // Two taps outside but one dismissal: the first ends the listening, so the second finds
    // nobody.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, QPoint(700, 400));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, QPoint(700, 400));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(dismissed, 1) << "a tap outside dismisses once";

    // The document layer keeps room for a docked toolbar and utility bar,
    // and measures afresh, saying why, when either changes.
    auto* canvas = Find(QStringLiteral("canvas"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isAncestorOf(Find(QStringLiteral("DocumentRegion"))));
    EXPECT_EQ(QQmlProperty::read(canvas, QStringLiteral("anchors.bottomMargin")).toDouble(), 0);
    // Attached just before the changes and detached right after the events have run, so the log
    // holds the measuring these changes cause and not that of the steps above.
    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(log);
    chrome->SetUtilityBarState(Enumerations::ChromeItemVisualState::Docked);
    chrome->SetUtilityDisplayLocation(Enumerations::UtilityFeaturesDisplayLocation::UtilityBar);
    // The variable changes first, then the event goes out: the event carries no value, and the
    // host reads the dock state through the lambda it was given.
    toolbar = Enumerations::ToolbarDockState::DockedLeft;
    toolbarChanged.Raise();
    QuickWindow::ProcessEvents();
    Shared::Diagnostics::Logging::Logger::Detach(log);
    EXPECT_EQ(QQmlProperty::read(canvas, QStringLiteral("anchors.bottomMargin")).toDouble(), 41);
    EXPECT_EQ(QQmlProperty::read(canvas, QStringLiteral("anchors.leftMargin")).toDouble(), 41);
    QStringList reasons;
    // Other log entries are passed over. The bar's state and its location are two changes but give
    // one reason between them, and the toolbar gives the second. The list is compared whole, so an
    // extra measure or another order fails.
    for (const auto& entry : log->Entries)
        if (entry.Message == u"Forcing Measure" && entry.Properties)
            reasons << entry.Properties->Value(QStringLiteral("Message"));
    EXPECT_EQ(reasons, (QStringList{"Utility Bar State", "ToolbarDockState == 'DockedLeft'"}));
    Shot("WorkspaceView-chrome-host.png");
}

TEST_F(WorkspaceViewTest, AStrategyChangeDuringTheDashboardIsAppliedWhenItCloses)
{
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Shown.pdf"), true));
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    chrome->FinaliseConstruction(std::make_shared<SilentCampaign>());
    auto* attached = new Chrome::ChromeStateMachineHost(*view, *window.Window,
                                                        {chrome, settings, w.display,
                                                         std::make_shared<Shared::Types::Async::VirtualTimeSource>()});
    const auto state = [this] {
        return view->Root()->findChild<QObject*>(QStringLiteral("ChromeStates"))->property("state").toString();
    };
    // Kept to show that nothing happens while the dashboard is up. The test need not know which
    // state that is.
    const QString before = state();

    w.workspace->ShowDashboard();
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(viewModel->IsDashboardActive());
    // The strategy is written as a number, the form in which this enumeration is kept in the
    // settings.
    settings->Set(AppData::Settings::Keys::ChromeRevealStrategy,
                  static_cast<int32_t>(Enumerations::ChromeRevealStrategy::Compact));
    EXPECT_TRUE(attached->Machine().IsStrategyChangePending());
    EXPECT_EQ(state(), before) << "only remembered while the dashboard shows";

    // Closing the dashboard applies the remembered change and clears the mark. That the strategy
    // took effect is seen in the state's name, which now ends in _Compact.
    w.workspace->HideDashboard();
    QuickWindow::ProcessEvents();
    ASSERT_FALSE(viewModel->IsDashboardActive());
    EXPECT_FALSE(attached->Machine().IsStrategyChangePending());
    EXPECT_TRUE(state().endsWith("_Compact")) << state().toStdString();
}

TEST_F(WorkspaceViewTest, TheVirtualShiftKeyFollowsTheCanvasStateAndPressesIt)
{
    auto canvas = std::make_shared<ShiftKeyCanvas>();
    WorkspaceCommandServices services;
    services.CanvasModel = canvas;
    viewModel->SetCommandServices(services);
    QuickWindow::ProcessEvents();
    auto* key = Find(QStringLiteral("VirtualKeyButton"));
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->isVisible());
    canvas->SetIsVirtualShiftKeyVisible(true);
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(key->isVisible());
    // The key has just become visible. A frame lets it take its place before the centre is worked
    // out from its size.
    window.Window->grabWindow();
    const QPoint centre = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
    // Press and release are sent apart, so the held state can be looked at in between.
    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, centre);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(viewModel->IsVirtualShiftKeyPressed());
    Shot("WorkspaceView-shift-key.png");
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, centre);
    QuickWindow::ProcessEvents();
    // The history is compared whole: one press and one release, with no repeats while the key is
    // held.
    EXPECT_EQ(canvas->Presses, (std::vector<bool>{true, false})) << "down exactly while pressed";
    canvas->SetIsVirtualShiftKeyVisible(false);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(key->isVisible());
}

TEST_F(WorkspaceViewTest, EachClickOfTheProtractorToggleCountsTowardsTheProtractorsUseCount)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    WorkspaceCommandServices services;
    services.Settings = settings;
    // The settings go in before the view is made again, and the protractor is set while there is
    // no view, because a view takes up the protractor it finds when it is made.
    viewModel->SetCommandServices(services);
    view.reset();
    viewModel->SetProtractor(std::make_shared<ProtractorViewModel>(std::make_shared<FakeDial>(), std::make_shared<FakeTransformer>()));
    view = std::make_unique<WorkspaceView>(viewModel, engine);
    view->Root()->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    auto* button = Find(QStringLiteral("ProtractorButton"));
    ASSERT_NE(button, nullptr);
    const QString protractor = QStringLiteral("Protractor");
    // The clicks are counted from here, so the test does not depend on the count the settings
    // start with.
    const int before = settings->GetUseCountByName(protractor);
    for (int click = 1; click <= 2; ++click) {
        // Raises the button's signal by name. No mouse is used, so it does not matter whether the
        // button can be reached on screen just then.
        QMetaObject::invokeMethod(button, "clicked");
        // The count may go up after the signal has returned, so each click is waited for before
        // the next. Two clicks also show that switching the protractor off counts as well as
        // switching it on.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return settings->GetUseCountByName(protractor) == before + click; }, 5000))
            << "click " << click;
    }
}

TEST_F(WorkspaceViewTest, TheZoomDrawerAndPageAreaFollowSnappingHistoryAndTheDisplaySettings)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    auto canvas = std::make_shared<ShiftKeyCanvas>();
    WorkspaceCommandServices services;
    services.CanvasModel = canvas;
    services.Settings = settings;
    services.ChromeState = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    viewModel->SetCommandServices(services);
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Drawer.pdf"), true));
    QuickWindow::ProcessEvents();
    auto* drawer = Find(QStringLiteral("ZoomDrawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(drawer->isVisible());
    // All four belong inside the drawer, so that they open, close and hide with it.
    for (const char* name : {"ToggleAnnotations", "PageSettings", "PageBackground", "ProtractorToggleHolder"})
        EXPECT_TRUE(drawer->isAncestorOf(Find(QString::fromLatin1(name)))) << name;

    // Exactly one snapping button shows; either toggles.
    auto* off = Find(QStringLiteral("SnappingOffButton"));
    auto* on = Find(QStringLiteral("SnappingOnButton"));
    ASSERT_TRUE(off && on);
    drawer->setProperty("isDrawerOpen", true);
    // The condition is false on purpose. The wait runs its full length with events going, which
    // gives the drawer time to open before its buttons are looked at.
    QuickWindow::WaitUntil([] { return false; }, 400);
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(on->isVisible());
    // A click goes through the view model to the canvas, and the canvas's event comes back to swap
    // the buttons. The flag and both buttons are checked, so a break on either leg shows.
    QMetaObject::invokeMethod(off, "clicked");
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(canvas->Snapping);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    Shot("WorkspaceView-zoom-drawer.png");
    QMetaObject::invokeMethod(on, "clicked");
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(canvas->Snapping);

    // The history buttons show while the document can go that way.
    auto* back = Find(QStringLiteral("PageHistoryBackButton"));
    auto* forward = Find(QStringLiteral("PageHistoryForwardButton"));
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(back->isVisible());
    // Back is possible and forward is not. Differing values make sure that the two buttons do not
    // follow the same flag.
    viewModel->PageNavigationDetailsChanged(true, false);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(forward->isVisible());

    // The display settings hide the zoom section, the history and the page box.
    viewModel->SetActiveDocumentPageCount(4);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Find(QStringLiteral("PageIndicator"))->isVisible());
    settings->Set(AppData::Settings::Keys::DisplayZoom, false);
    settings->Set(AppData::Settings::Keys::DisplayNavigationHistory, false);
    settings->Set(AppData::Settings::Keys::DisplayPageIndicator, false);
    // Settings reach the view with a delay, so the drawer is waited for. The result is not used;
    // the expectation after it does the judging.
    QuickWindow::WaitUntil([&] { return !drawer->isVisible(); }, 2000);
    EXPECT_FALSE(drawer->isVisible());
    EXPECT_FALSE(Find(QStringLiteral("NavHistoryButtons"))->isVisible());
    EXPECT_FALSE(Find(QStringLiteral("PageIndicator"))->isVisible());

    // The utility features move onto the utility bar.
    EXPECT_FALSE(viewModel->IsUtilityDisplayLocationOnUtilityBar());
    viewModel->CommandShowUtilityBar.Execute({});
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(viewModel->IsUtilityDisplayLocationOnUtilityBar());
}

// The floating page box once took no number past the last page: Enter did
// nothing and the box stayed open, and Esc kept the typed number.
TEST_F(WorkspaceViewTest, AFloatingPageTypedPastTheLastShowsTheLastAndEscapeAppliesNothing)
{
    viewModel->SetActiveDocumentPageCount(3);
    viewModel->SetActiveDocumentActivePageNumber(1);
    QuickWindow::ProcessEvents();
    auto* input = Find(QStringLiteral("PageNumberInput"));
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isVisible());
    EXPECT_EQ(input->property("max").toInt(), 3);
    EXPECT_EQ(input->property("value").toInt(), 1);

    // Click cannot stop this test by itself, so the macro does. Keys sent after a failed click
    // would go nowhere and give misleading failures.
    ASSERT_NO_FATAL_FAILURE(Click(input));
    ASSERT_TRUE(viewModel->IsEditModePageIndicator()) << "a press starts typing a page number";
    // 9 is typed where there are 3 pages. Enter takes it as 3, writes that back into the box and
    // ends the typing in both the box and the view model.
    QTest::keyClick(window.Window.get(), Qt::Key_9);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), 3) << "the number past the last shows the last page";
    EXPECT_EQ(input->property("value").toInt(), 3);
    EXPECT_FALSE(input->property("isEditMode").toBool()) << "Enter ends the typing";
    EXPECT_FALSE(viewModel->IsEditModePageIndicator());

    ASSERT_NO_FATAL_FAILURE(Click(input));
    ASSERT_TRUE(viewModel->IsEditModePageIndicator());
    // The 2 would be a valid page, so it is Esc that keeps it from being applied. The text is
    // checked besides the value, as a box could keep its number and still show what was typed.
    QTest::keyClick(window.Window.get(), Qt::Key_2);
    QTest::keyClick(window.Window.get(), Qt::Key_Escape);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), 3) << "Esc applies nothing";
    EXPECT_EQ(input->property("value").toInt(), 3);
    EXPECT_EQ(input->property("valueText").toString(), QStringLiteral("3")) << "the typed number is gone";
    EXPECT_FALSE(input->property("isEditMode").toBool());
    EXPECT_FALSE(viewModel->IsEditModePageIndicator());

    // A number within the pages goes as typed.
    ASSERT_NO_FATAL_FAILURE(Click(input));
    QTest::keyClick(window.Window.get(), Qt::Key_2);
    // The keypad's Enter, which Qt reports as a key of its own; the first round used Return. Both
    // must apply the number.
    QTest::keyClick(window.Window.get(), Qt::Key_Enter);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), 2);

    // Another document's count arriving before its page moves nothing.
    viewModel->SetActiveDocumentPageCount(1);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), 2);

    // Read out as the utility bar's own page box is.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Page number"));
}

TEST_F(WorkspaceViewTest, ThePageArrowsFollowTheirFlagsAndTurnThePage)
{
    viewModel->SetActiveDocumentPageCount(3);
    viewModel->SetActiveDocumentActivePageNumber(2);
    QuickWindow::ProcessEvents();
    auto* previous = Find(QStringLiteral("DocumentNavigationButtonPrevious"));
    auto* next = Find(QStringLiteral("DocumentNavigationButtonNext"));
    ASSERT_TRUE(previous && next);
    // Page 2 of 3 has a neighbour on each side, and still both arrows are hidden. They follow the
    // view model's flags and not the page number.
    EXPECT_FALSE(previous->isVisible());
    EXPECT_FALSE(next->isVisible());

    viewModel->SetIsVisibleDocumentNavigationNext(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(previous->isVisible());
    // From page 2 to 3. The other arrow then leads back to 2, so each is shown to turn the page
    // its own way.
    Click(next);
    EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), 3);

    viewModel->SetIsVisibleDocumentNavigationPrevious(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(previous->isVisible());
    Click(previous);
    EXPECT_EQ(viewModel->ActiveDocumentActivePageNumber(), 2);

    // Hidden from the markup's side, the arrow tells the view model; the
    // view model's next change shows it again.
    viewModel->SetIsVisibleDocumentNavigationNext(true);
    QuickWindow::ProcessEvents();
    // Stands in for the markup hiding the arrow. The change must travel back to the view model; if
    // its flag stayed true, setting it to true again would be no change and the arrow would stay
    // hidden.
    next->setProperty("shown", false);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(viewModel->IsVisibleDocumentNavigationNext());
    viewModel->SetIsVisibleDocumentNavigationNext(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(next->isVisible());
}

TEST_F(WorkspaceViewTest, TheUndoRedoSettingHidesTheFloatingUndoAndRedo)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    WorkspaceCommandServices services;
    services.Settings = settings;
    viewModel->SetCommandServices(services);
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Undo.pdf"), true));
    QuickWindow::ProcessEvents();
    auto* undoRedo = Find(QStringLiteral("UndoRedo"));
    ASSERT_NE(undoRedo, nullptr);
    EXPECT_TRUE(undoRedo->isVisible());
    settings->Set(AppData::Settings::Keys::DisplayUndoRedo, false);
    // Setting and markup are not in step at once, so each change is waited for. The expectation
    // that follows reports a wait that ran out.
    QuickWindow::WaitUntil([&] { return !undoRedo->isVisible(); }, 2000);
    EXPECT_FALSE(undoRedo->isVisible());
    settings->Set(AppData::Settings::Keys::DisplayUndoRedo, true);
    QuickWindow::WaitUntil([&] { return undoRedo->isVisible(); }, 2000);
    EXPECT_TRUE(undoRedo->isVisible());
}

TEST_F(WorkspaceViewTest, TheProximityAndChromelessDragRegionsFollowTheChromeAndTheDiagnosticsTintThem)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    WorkspaceCommandServices services;
    services.Settings = settings;
    services.ChromeState = chrome;
    viewModel->SetCommandServices(services);
    auto* proximity = Find(QStringLiteral("proximityHelper"));
    auto* drag = Find(QStringLiteral("ChromelessWindowDragRegion"));
    auto* layer = Find(QStringLiteral("LightDismissLayer"));
    ASSERT_NE(proximity, nullptr);
    ASSERT_NE(drag, nullptr);
    ASSERT_NE(layer, nullptr);
    // It may lie over the page while visible, so it must let all input through to what is below.
    EXPECT_FALSE(proximity->isEnabled()) << "the proximity region takes no input";
    struct Row
    {
        bool Proximity;
        Enumerations::ChromeItemVisualState TitleBar;
        bool DragRegion;
    };
    // The drag region stays last shown: the tint is looked at there.
    const Row rows[] = {
        {true, Enumerations::ChromeItemVisualState::Docked, false},
        {false, Enumerations::ChromeItemVisualState::Dismissed, false},
        {false, Enumerations::ChromeItemVisualState::Docked, true},
    };
    // The last row differs from the first in proximity alone and from the second in the title bar
    // alone. Together they show that the drag region needs both: proximity off and the title bar
    // docked.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Proximity);
        SCOPED_TRACE(static_cast<int>(row.TitleBar));
        chrome->SetIsProximityShowAvailable(row.Proximity);
        chrome->SetTitleBarState(row.TitleBar);
        // Where the old and the new answer are the same this returns at once, so the events after
        // it are still needed before the items are looked at.
        QuickWindow::WaitUntil([&] { return viewModel->IsChromelessWindowDragRegionAvailable() == row.DragRegion; }, 2000);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(proximity->isVisible(), row.Proximity);
        EXPECT_EQ(viewModel->IsChromelessWindowDragRegionAvailable(), row.DragRegion);
        EXPECT_EQ(drag->isVisible(), row.DragRegion);
    }

    // The tint is the region's first child. isVisible also takes the parents into account, so a
    // region that is itself hidden would look untinted whatever the setting.
    const auto tinted = [](QQuickItem* region) {
        const auto children = region->childItems();
        return !children.isEmpty() && children.first()->isVisible();
    };
    // Shown by hand so that its tint can be seen at all. It is hidden again at the end of the
    // test.
    layer->setVisible(true);
    EXPECT_FALSE(tinted(layer));
    EXPECT_FALSE(tinted(drag));
    // Reached through a static accessor and not through the fixture, so the setting would outlast
    // this test. It is switched off again below.
    auto& diagnostics = AppData::Testing::TestScenarioModifier::Diagnostics();
    diagnostics.SetIsDebugShowTransparentRegion(true);
    EXPECT_TRUE(tinted(layer));
    EXPECT_TRUE(tinted(drag));
    diagnostics.SetIsDebugShowTransparentRegion(false);
    EXPECT_FALSE(tinted(layer));
    layer->setVisible(false);
}

TEST_F(WorkspaceViewTest, TheChromeExpanderShowsBesideADocumentAndAsksForTheNextChromeState)
{
    // Watches the view's own signal. The expander just asks for the next state; choosing it is
    // left to whoever is connected.
    QSignalSpy cycles(view.get(), &WorkspaceView::chromeExpanderClicked);
    auto* expander = Find(QStringLiteral("chromeExpander"));
    ASSERT_NE(expander, nullptr);
    // Without a document the test takes no view on whether the expander shows, just that markup
    // and view model agree.
    EXPECT_EQ(expander->isVisible(), viewModel->IsChromeExpanderVisible());
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Expander.pdf"), true));
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(viewModel->IsChromeExpanderVisible());
    EXPECT_TRUE(expander->isVisible());
    Click(expander);
    EXPECT_EQ(cycles.count(), 1);
}

// Needs no window. The two callbacks count showings and hidings, and the test calls Complete
// itself, so it does not wait for the timer to run out.
TEST(KeepAliveTimerTest, CountsDownAndRestartsOnlyAfterCompleting)
{
    int shown = 0;
    int hidden = 0;
    KeepAliveTimer timer([&] { ++shown; }, [&] { ++hidden; }, 50);
    timer.Restart();
    EXPECT_EQ(shown, 0) << "a new timer starts shown";
    EXPECT_TRUE(timer.IsRunning());
    timer.Complete();
    EXPECT_EQ(hidden, 1);
    // The countdown had completed, so this restart has something to bring back and calls the show
    // callback. The restart of the new timer above did not.
    timer.Restart();
    EXPECT_EQ(shown, 1);
    // While suspended even a direct Complete is ignored, so the hide count stays at 1. Resume
    // starts the countdown again.
    timer.Suspend();
    timer.Complete();
    EXPECT_EQ(hidden, 1) << "nothing completes while kept alive";
    EXPECT_FALSE(timer.IsRunning());
    timer.Resume();
    EXPECT_TRUE(timer.IsRunning());
    // An empty show callback is refused in the constructor, so it cannot fail later when the timer
    // tries to call it.
    EXPECT_THROW(KeepAliveTimer({}, [] {}, 1), Shared::Diagnostics::ArgumentException);
}


TEST_F(WorkspaceViewTest, TheWindowsBannerStackShowsInTheBannerRegion)
{
    auto ui = std::make_shared<Kestrova::Services::InlineUIThreadService>();
    auto stack = std::make_shared<Kestrova::Services::UIBannerStackService>(
        ui, std::make_shared<AppData::User::AppCloudState>(std::make_shared<::Kestrova::Testing::FixedOperatingSystemInfo>()),
        &BannerStack::GenerateSimpleBannerView);
    auto screen = std::make_shared<BannerStack::BannerStackViewModel>(stack, ui);
    ShowWorkspaceBannerStack(*view, screen);
    const QStringList keys{QStringLiteral("DocumentSave"), QStringLiteral("Clipboard"), QStringLiteral("ErrorPopup")};
    for (const auto& key : keys)
        stack->AddOrUpdateBanner(Kestrova::Services::SimpleBannerConfiguration(key, key, Kestrova::Services::BannerLifecycle::Permanent));
    // The column lays its banners out on the next polish.
    QuickWindow::WaitUntil([&] {
        auto* last = Find(QStringLiteral("Banner_ErrorPopup"));
        return last && last->y() > 0;
    });
    // Begins below zero, so that a first banner at 0 passes. Each later one must lie strictly
    // lower, which proves both the order of adding and that no two share a place.
    double y = -1;
    for (const auto& key : keys) {
        auto* shown = Find(QStringLiteral("Banner_") + key);
        ASSERT_NE(shown, nullptr) << key.toStdString();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_GT(shown->width(), 0);
        EXPECT_GT(shown->y(), y);
        y = shown->y();
    }
    EXPECT_TRUE(stack->IsBannerVisible(QStringLiteral("Clipboard")));
}

TEST_F(WorkspaceViewTest, TheDialsPropertyMenuFollowsTheShownDocument)
{
    using Controls::DialInputDeviceEditPropertyMenu;
    using Shared::Document::Enumerations::PageOverlayMode;
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    // One model serves as both the canvas state and the app's UI state in the services below, so
    // the two cannot disagree.
    auto ui = std::make_shared<AppData::UI::AppModelUI>(
        settings, std::make_shared<AppData::UI::DocumentHostDisplay>(), std::make_shared<AppData::UI::ActiveScreenState>(),
        std::make_shared<AppData::Chrome::AppChromeState>(settings),
        std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
        std::make_shared<Kestrova::Services::Tools::ToolbarState>());
    WorkspaceCommandServices services;
    services.Settings = settings;
    services.CanvasModel = ui;
    services.AppModelUI = ui;
    services.ChromeState = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    viewModel->SetCommandServices(services);
    auto dial = std::make_shared<FakeDial>();
    // As in the protractor test, the view is made again because it takes the protractor, and the
    // dial with it, when it is made.
    view.reset();
    viewModel->SetProtractor(std::make_shared<ProtractorViewModel>(dial, std::make_shared<FakeTransformer>()));
    view = std::make_unique<WorkspaceView>(viewModel, engine);
    view->Root()->setParentItem(window.Root());
    view->Root()->setSize(QSizeF(800, 500));
    QuickWindow::ProcessEvents();

    auto* menu = view->Root()->findChild<DialInputDeviceEditPropertyMenu*>(QStringLiteral("DialInputDeviceEditPropertyMenu"));
    ASSERT_NE(menu, nullptr);
    // With no document shown the menu has nobody to ask: it is disabled and has no delegate.
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(menu->Delegate(), nullptr);
    WaitFor(viewModel->OpenFile(WorkspaceWindow::File("Dial.pdf"), true));
    QuickWindow::ProcessEvents();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->DocumentVM() != nullptr; }, 5000));
    const auto document = std::dynamic_pointer_cast<FakeDocumentViewModel>(viewModel->DocumentVM());
    ASSERT_NE(document, nullptr);
    // The cast turns the document into the interface the menu holds. An object with several bases
    // can have a different address for each, so the two pointers have to be compared as the same
    // type.
    EXPECT_EQ(menu->Delegate().get(), static_cast<Controls::IDialInputDeviceEditPropertyMenuDelegate*>(document.get()));
    EXPECT_TRUE(menu->HasEntry(DialInputDeviceEditPropertyMenu::PropertyType::GridOverlay));
    EXPECT_NE(std::find(dial->Kinds.begin(), dial->Kinds.end(), 4), dial->Kinds.end());
    // A clockwise notch on the selected entry picks the next background.
    dial->TrySelectMenuItem(dial->Items.back());
    static_cast<FakeDialItem&>(*dial->Items.back()).Rotate(20);
    EXPECT_EQ(document->OverlayMode, PageOverlayMode::Notebook);
}

} // namespace

} // namespace workspace_view_test
} // namespace Kestrova::Views::Workspace::Testing
