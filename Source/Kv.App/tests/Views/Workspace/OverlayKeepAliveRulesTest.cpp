// The workspace's fading overlays over a real view in an offscreen window:
// the window's state shows, hides, holds and lets them go, and a press or a
// fading control starts an interaction.
// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Services/ToolbarOperationService.h"
#include "Kv.App/Views/Workspace/OverlayKeepAliveRules.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace Kestrova::Views::Workspace::Testing {
namespace overlay_keep_alive_rules_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using EditMode = Shared::Canvas::Model::UI::State::EditMode;
using Enumerations::ChromeItemVisualState;

// The least a modal can be: it has no shortcuts and default properties. The tests need it only so
// that the screen state has an active modal.
class StillModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

// Stands for a page whose tool opens a text box when the press is released.
class ReleaseOpensBox final : public QQuickItem
{
public:
    // A QQuickItem takes no mouse buttons unless told to; without this the press would pass to
    // whatever lies beneath.
    ReleaseOpensBox() { setAcceptedMouseButtons(Qt::LeftButton); }
    // Runs inside the release event itself, before the click helper returns. It may be empty.
    std::function<void()> Released;

protected:
    // The base handler ignores a press, and an item that ignores the press does not get the
    // release. Accepting it is what makes the handler below run.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // Calling an empty std::function throws, and one test clears the callback before its
        // second click.
        if (Released)
            Released();
    }
};

// Holds the text box being edited in a plain member, so a test can name any item as that box
// without a canvas. Null means that nothing is being edited.
class OneTextBox final : public Shared::Canvas::KestrovaCanvas::ITextInputUIContainer
{
public:
    QString DefaultFontFamily() const override { return QStringLiteral("Sans"); }
    QQuickItem* TextInputEditTextBox() const override { return Box; }
    void SetTextInputEditTextBox(QQuickItem* value) override { Box = value; }
    // Not owned: whoever sets it must clear it before the item goes.
    QQuickItem* Box = nullptr;
};

// Each test gets a real WorkspaceView in an offscreen window, with the rules under test attached.
// A test changes one of the shared state objects or clicks, then reads whether the overlays show
// and whether their countdown runs. Most start from Hidden(), so that a later show can only come
// from the change being tested.
class OverlayKeepAliveRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings files live in the temporary directory, so a test neither reads nor changes
        // the user's settings and starts without stored values.
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
        // The screen, the chrome and the settings passed here are the fixture's own members, so
        // what a test sets on them is what the UI model sees.
        ui = std::make_shared<AppData::UI::AppModelUI>(settings, w.display, screen, chrome,
                                                       std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
                                                       std::make_shared<Kestrova::Services::Tools::ToolbarState>());
        // Counting the calls shows both that the toolbar went back to its default and that it did
        // so just once.
        toolbar->RegisterOperationApplyDefaultState([this] { ++defaultStates; });
        viewModel = w.MakeViewModel();
        // Activation is waited for, so the view is built over a view model that has finished it.
        WaitFor(viewModel->Activate());
        view = std::make_unique<WorkspaceView>(viewModel, engine);
        // The root sits at the window's origin and fills its 800 by 500, so the points given to
        // Click are the view's coordinates too.
        view->Root()->setParentItem(window.Root());
        view->Root()->setSize(QSizeF(800, 500));
        // The rules refer to the view and are handed over to it, so they do not outlive what they
        // refer to.
        view->SetKeepAliveRules(
            std::make_unique<OverlayKeepAliveRules>(*view, OverlayKeepAliveRules::Services{ui, settings, toolbar, textInput}));
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // The view goes before the view model it was built on. Both go here, not in the
        // destructor, so that events they leave behind are processed while the engine and the
        // window still exist.
        view.reset();
        viewModel.reset();
        QuickWindow::ProcessEvents();
    }
    // The countdown ran out: the overlays are hidden.
    void Hidden()
    {
        // Complete ends the countdown at once instead of waiting for its time. It does not hide
        // overlays that a mode is holding, so call this only when nothing holds them.
        view->KeepAlive().Complete();
        ASSERT_FALSE(view->IsShowingOverlay());
    }
    bool Running(const char* fade) const
    {
        // The animations are found by object name. One that does not exist counts as not running,
        // the same as one that has stopped.
        auto* animation = view->Root()->findChild<QObject*>(QString::fromLatin1(fade));
        return animation && animation->property("running").toBool();
    }
    void Click(QPoint at)
    {
        // Rendering a frame first brings the items' layout up to date, so the click lands on what
        // is really at that point.
        window.Window->grabWindow();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, at);
        QuickWindow::ProcessEvents();
    }

    // Members are destroyed from last to first, so the directory outlasts the settings stored in
    // it, and the window and engine outlast the view.
    QTemporaryDir dir;
    QuickWindow window{800, 500};
    QQmlEngine engine;
    WorkspaceWindow w;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome;
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = std::make_shared<AppData::UI::ActiveScreenState>();
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    std::shared_ptr<Kestrova::Services::ToolbarOperationService> toolbar =
        std::make_shared<Kestrova::Services::ToolbarOperationService>();
    std::shared_ptr<OneTextBox> textInput = std::make_shared<OneTextBox>();
    int defaultStates = 0;
    std::shared_ptr<WorkspaceViewModel> viewModel;
    std::unique_ptr<WorkspaceView> view;
};

TEST_F(OverlayKeepAliveRulesTest, EachEditModeHoldsOrReleasesTheOverlaysAsTheTableSays)
{
    struct Row
    {
        EditMode Mode;
        // Held means that the countdown stands still and the overlays stay for as long as the mode
        // lasts.
        bool Held;
        bool AppliesToolbarDefault;
        bool DismissesOverlaidMenu;
    };
    const Row rows[] = {
        {EditMode::MicrosoftInkCanvasInUse, true, true, true},
        {EditMode::PageSelection, false, false, false},
        {EditMode::AreaSelection, false, false, false},
        {EditMode::PageIndicator, true, false, false},
        {EditMode::ZoomLevel, true, false, false},
        {EditMode::TextAnnotationOnPage, true, false, false},
        {EditMode::ScreenRecording, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.Mode));
        // The row before ended with the mode back at none and the countdown running, so it can run
        // out here.
        Hidden();
        // Set again for every row, because a mode that dismisses the menu would leave it dismissed
        // for the next one.
        chrome->SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
        defaultStates = 0;
        ui->SetActiveEditMode(row.Mode);
        EXPECT_TRUE(view->IsShowingOverlay()) << "every mode brings the overlays back";
        EXPECT_EQ(view->KeepAlive().IsRunning(), !row.Held);
        EXPECT_EQ(defaultStates, row.AppliesToolbarDefault ? 1 : 0);
        EXPECT_EQ(chrome->LeftSideMenuState(),
                  row.DismissesOverlaidMenu ? ChromeItemVisualState::Dismissed : ChromeItemVisualState::Overlayed);
        // Run on every row, this tells the two kinds apart. PageSelection is not held: the
        // countdown was running and the overlays go. ZoomLevel is held: the countdown stood still
        // and they stay.
        view->KeepAlive().Complete();
        EXPECT_EQ(view->IsShowingOverlay(), row.Held) << "a held countdown does not run out";
        ui->SetActiveEditMode(EditMode::None);
        EXPECT_TRUE(view->KeepAlive().IsRunning()) << "back to none counts down again";
        EXPECT_TRUE(view->IsShowingOverlay());
    }
}

TEST_F(OverlayKeepAliveRulesTest, ToolbarDragsTipsAndModalViewsHideTheOverlaysAndTipsKeepThemAway)
{
    ASSERT_TRUE(view->IsShowingOverlay());
    ui->SetIsToolbarDragging(true);
    EXPECT_FALSE(view->IsShowingOverlay()) << "a toolbar drag hides them";
    ui->SetIsToolbarDragging(false);
    view->KeepAlive().Restart();
    ASSERT_TRUE(view->IsShowingOverlay());

    screen->SetActiveContextTip(AppData::UI::ContextTipType::HyperLink);
    EXPECT_FALSE(view->IsShowingOverlay()) << "a tip coming up hides them";
    // Restart normally shows the overlays, as a few lines above, so their staying hidden here is
    // the tip's doing.
    view->KeepAlive().Restart();
    EXPECT_FALSE(view->IsShowingOverlay()) << "nothing shows them over a tip";
    screen->SetActiveContextTip(AppData::UI::ContextTipType::None);
    view->KeepAlive().Restart();
    ASSERT_TRUE(view->IsShowingOverlay());

    // The returned task belongs to whoever asked for the modal; it is waited for only after the
    // close that ends it.
    auto shown = screen->SetActiveModalView(std::make_shared<StillModal>());
    EXPECT_FALSE(view->IsShowingOverlay()) << "a modal view coming up hides them";
    view->KeepAlive().Restart();
    EXPECT_FALSE(view->IsShowingOverlay()) << "nothing shows them over a modal view";
    screen->CloseActiveModalView();
    WaitFor(std::move(shown));
}

TEST_F(OverlayKeepAliveRulesTest, TheZoomSettingHistoryAndActivePageBringTheOverlaysBack)
{
    settings->Set(AppData::Settings::Keys::DisplayZoom, false);
    struct Row
    {
        const char* Name;
        std::function<void()> Change;
        bool Shows;
    };
    // The first two rows write the setting itself. The last two only raise the change notice for a
    // property, without changing its value, so it is the name in the notice that the rules answer
    // to.
    const Row rows[] = {
        {"zoom turned off", [this] { settings->Set(AppData::Settings::Keys::DisplayZoom, false); }, false},
        {"zoom turned on", [this] { settings->Set(AppData::Settings::Keys::DisplayZoom, true); }, true},
        {"history shown", [this] { viewModel->PropertyChanged.Raise(QStringLiteral("IsNavigationHistoryEnabled")); }, true},
        {"active page", [this] { w.display->PropertyChanged.Raise(QStringLiteral("ActivePageNumber")); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // With the setting off at the start of each row, "turned off" repeats the stored value and
        // must bring nothing back, while "turned on" is a real change. The reset comes before the
        // hiding, so that nothing it causes is taken for the row's own effect.
        settings->Set(AppData::Settings::Keys::DisplayZoom, false);
        Hidden();
        row.Change();
        EXPECT_EQ(view->IsShowingOverlay(), row.Shows);
        EXPECT_EQ(view->KeepAlive().IsRunning(), row.Shows);
    }
}

TEST_F(OverlayKeepAliveRulesTest, TheZoomHistoryAndPageIndicatorFadeOnlyWhileTheyShow)
{
    settings->Set(AppData::Settings::Keys::DisplayZoom, false);
    settings->Set(AppData::Settings::Keys::DisplayNavigationHistory, true);
    // Called directly, without the countdown, and the animations are read at once, while they are
    // still running.
    view->HideOverlayControls();
    EXPECT_TRUE(Running("UndoRedoFadeOut"));
    EXPECT_TRUE(Running("PageNavigationControlsFadeOut"));
    EXPECT_TRUE(Running("NavFadeOut"));
    EXPECT_FALSE(Running("ZoomFadeOut")) << "zoom is not displayed";
    EXPECT_FALSE(Running("PageNavigationFadeOut")) << "no document has pages";
    // Joining first means the call has returned before the check, so the overlays are still hidden
    // because the work was passed on, not because the thread was slow.
    std::thread([this] { view->ShowOverlayControls(); }).join();
    EXPECT_FALSE(view->IsShowingOverlay()) << "a show from elsewhere waits for the view's thread";
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(view->IsShowingOverlay());
    EXPECT_TRUE(Running("UndoRedoFadeIn"));
    // The fade out has to stop when the fade in starts, or both would work on the same controls.
    EXPECT_FALSE(Running("UndoRedoFadeOut"));
    EXPECT_FALSE(Running("ZoomFadeIn"));
}

TEST_F(OverlayKeepAliveRulesTest, APressInTheViewOrAFadingControlStartsAnInteractionAndTheChromeDoesNot)
{
    // ZoomLevel holds the countdown, so a running countdown later on shows that the press ended
    // the mode.
    ui->SetActiveEditMode(EditMode::ZoomLevel);
    ASSERT_FALSE(view->KeepAlive().IsRunning());
    Click(QPoint(400, 20));
    EXPECT_EQ(defaultStates, 0) << "a press on the tab strip is the chrome's";
    EXPECT_EQ(ui->ActiveEditMode(), EditMode::ZoomLevel);

    Click(QPoint(400, 300));
    EXPECT_EQ(defaultStates, 1) << "the toolbar goes back to its default state";
    EXPECT_EQ(ui->ActiveEditMode(), EditMode::None);
    EXPECT_TRUE(view->KeepAlive().IsRunning());

    ui->SetActiveEditMode(EditMode::AreaSelection);
    // Raises the root's signal by name, as a control in the view would, without depending on where
    // such a control lies.
    QMetaObject::invokeMethod(view->Root(), "interacted");
    EXPECT_EQ(defaultStates, 2);
    EXPECT_EQ(ui->ActiveEditMode(), EditMode::AreaSelection) << "a selection under way stays";
    // Works in this mode because area selection leaves the countdown running.
    Hidden();
    QMetaObject::invokeMethod(view->Root(), "interacted");
    EXPECT_TRUE(view->IsShowingOverlay()) << "a fading control used brings them back";
}

TEST_F(OverlayKeepAliveRulesTest, ATapThatOpensATextBoxOnItsReleaseKeepsTheBoxsEditMode)
{
    ReleaseOpensBox page;
    page.setParentItem(view->Root());
    // The item covers 300 to 400 across and 200 to 300 down, so the click at 350, 250 hits its
    // middle. The high z puts it above the view's other items.
    page.setPosition(QPointF(300, 200));
    page.setSize(QSizeF(100, 100));
    page.setZ(500);
    page.Released = [this] { ui->SetActiveEditMode(EditMode::TextAnnotationOnPage); };
    // The old mode has to end on the press. If that were put off until after the release, it would
    // wipe out the mode the release has just set, and the test would find None.
    ui->SetActiveEditMode(EditMode::ZoomLevel);
    // Press and release at once, as a quick tap arrives.
    Click(QPoint(350, 250));
    EXPECT_EQ(defaultStates, 1) << "the tap started an interaction";
    EXPECT_EQ(ui->ActiveEditMode(), EditMode::TextAnnotationOnPage) << "the box opened after the old mode ended";

    // Presses in the box being typed in are the text's.
    textInput->Box = &page;
    // With no callback the release can no longer set the mode, so finding it unchanged means that
    // the press did not end it.
    page.Released = nullptr;
    Click(QPoint(350, 250));
    EXPECT_EQ(defaultStates, 1);
    EXPECT_EQ(ui->ActiveEditMode(), EditMode::TextAnnotationOnPage);
    // The holder belongs to the fixture and outlives this local item, so it must let go of it
    // before the test returns.
    textInput->Box = nullptr;
    page.setParentItem(nullptr);
}

TEST(OverlayKeepAliveRulesArguments, NameTheMissingState)
{
    QTemporaryDir dir;
    QQmlEngine engine;
    WorkspaceWindow w;
    auto viewModel = w.MakeViewModel();
    WorkspaceView view(viewModel, engine);
    // The empty braces leave every service unset. The view is a real one because the constructor
    // takes it by reference, so only the services can be the cause.
    EXPECT_THROW(OverlayKeepAliveRules(view, {}), Shared::Diagnostics::ArgumentException);
}

} // namespace

} // namespace overlay_keep_alive_rules_test
} // namespace Kestrova::Views::Workspace::Testing
