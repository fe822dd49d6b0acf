/*
 * Shows views in a 640 by 480 window and checks where their containers are placed, how they stack
 * and fade, and when keyboard shortcuts are switched. Passing a view to the manager opens a
 * container on top; passing null closes the top one. A closed container may stay in the window for
 * a while, so the manager's own count and the items found in the window are checked separately.
 * Further tests look at the drawn backdrop and at file drops, which must stop at an open modal.
 */
#include "Kv.App/Services/Modal/ModalViewManager.h"

#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Kestrova::Services::Modal {
namespace modal_view_manager_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Keyboard::ShortcutKeyCommand;
using Keyboard::ShortcutKeyContext;

// Writes down the order of Enable and Disable calls as "on" and "off" and ignores the rest, so a
// test can compare the whole sequence, repeats included.
class RecordingShortcuts final : public ModalViewManager::ShortcutManager
{
public:
    void SetCurrentContext(const Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>&,
                           bool) override
    {
    }
    void RemoveContext(ShortcutKeyContext) override {}
    void Disable() override { Calls << QStringLiteral("off"); }
    void Enable() override { Calls << QStringLiteral("on"); }
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}

    QStringList Calls;
};

class SizedView final : public AppData::UI::IModalView, public IModalViewItem, public INotifyModalViewProperties
{
public:
    // The implicit size of 200 by 100 is the view's own size, used where the properties set no
    // tighter limit and do not stretch it.
    SizedView(bool shortcuts, AppData::UI::ModalViewProperties properties) : _shortcuts(shortcuts), _properties(properties)
    {
        _item.setImplicitWidth(200);
        _item.setImplicitHeight(100);
    }
    bool HasKeyboardShortcuts() const override { return _shortcuts; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return _properties; }
    // Drawn, when set, takes the place of the plain item. The cast is needed because the method is
    // const while its callers get an item they may change.
    QQuickItem* Item() const override { return Drawn ? Drawn : const_cast<QQuickItem*>(&_item); }

    void Change(AppData::UI::ModalViewProperties properties)
    {
        // Stored before the event is raised, so a handler that reads ViewProperties() finds the
        // new wishes.
        _properties = properties;
        ViewPropertiesChanged.Raise();
    }

    QQuickItem* Drawn = nullptr;

private:
    bool _shortcuts;
    AppData::UI::ModalViewProperties _properties;
    QQuickItem _item;
};

// As a limit this means none: the size is then bounded by the window or by the view itself.
constexpr double Unbounded = std::numeric_limits<double>::infinity();

struct Fixture
{
    // Declared first and destroyed last, because the manager below is built from this window's
    // root item and engine.
    QuickWindow window{640, 480};
    std::shared_ptr<RecordingShortcuts> shortcuts = std::make_shared<RecordingShortcuts>();
    ModalViewManager manager{shortcuts, window.Root(), window.Engine};

    std::shared_ptr<SizedView> Show(bool withShortcuts, AppData::UI::ModalViewProperties properties = {})
    {
        auto view = std::make_shared<SizedView>(withShortcuts, properties);
        // The view is also returned, so a test can change it or look at its item while the
        // container is open.
        manager.ShowModalView(view);
        QuickWindow::ProcessEvents();
        return view;
    }

    void CloseTop()
    {
        // Null is the request to close the top container; with nothing open it has no effect.
        manager.ShowModalView(nullptr);
        QuickWindow::ProcessEvents();
    }

    // The box around the view in scene coordinates, comparable with the window's 640 by 480. A
    // missing box gives an empty rectangle, which fails the comparison instead of crashing.
    QRectF TopBox() const
    {
        auto* box = manager.TopContainer()->findChild<QQuickItem*>(QStringLiteral("modalContainer"));
        return box ? box->mapRectToScene(QRectF(0, 0, box->width(), box->height())) : QRectF();
    }

    // Counts what is really in the window, including a container that is still fading out, which
    // OpenCount() no longer includes.
    int ContainersInWindow() const
    {
        const auto children = window.Root()->childItems();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](QQuickItem* item) {
            return item->objectName() == QStringLiteral("ModalViewContainer");
        }));
    }
};

struct Case
{
    const char* Name;
    std::function<void(Fixture&)> Run;
};

// In the properties the order is stretch, width limit, height limit, then the horizontal and
// vertical offset.
const Case Cases[] = {
    {"CloseWithNothingOpenLeavesTheShortcutsAlone",
     [](Fixture& f) {
         f.CloseTop();
         EXPECT_EQ(f.manager.OpenCount(), 0);
         EXPECT_TRUE(f.shortcuts->Calls.isEmpty());
     }},
    {"ShortcutsStayOffUntilTheLastContainerCloses",
     [](Fixture& f) {
         f.Show(false);
         f.Show(true);
         // The top view decides on opening: the first wants no shortcuts, the second does.
         EXPECT_EQ(f.shortcuts->Calls, (QStringList{"off", "on"}));
         f.Show(false);
         f.CloseTop();
         ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.ContainersInWindow() == 2; }));
         // Still off, although the view now on top accepts shortcuts. Closing a container that has
         // others beneath it does not switch them.
         EXPECT_EQ(f.shortcuts->Calls.last(), "off");
         f.CloseTop();
         f.CloseTop();
         ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.ContainersInWindow() == 0; }));
         // The fourth entry comes from the last close. The three closes together add that single
         // "on".
         EXPECT_EQ(f.shortcuts->Calls, (QStringList{"off", "on", "off", "on"}));
     }},
    {"NoWishesCentreTheViewAtItsOwnSize",
     [](Fixture& f) {
         f.Show(true);
         // Centred: (640 - 200) / 2 = 220 and (480 - 100) / 2 = 190.
         EXPECT_EQ(f.TopBox(), QRectF(220, 190, 200, 100));
     }},
    {"AStretchModalFillsUpToItsLimits",
     [](Fixture& f) {
         f.Show(true, {true, 500, Unbounded});
         // The width stops at its limit of 500 and is centred, (640 - 500) / 2 = 70; the height
         // has no limit and takes all 480.
         EXPECT_EQ(f.TopBox(), QRectF(70, 0, 500, 480));
     }},
    {"ACentredModalKeepsItsLimits",
     [](Fixture& f) {
         f.Show(true, {false, 150, 60});
         // Both limits are below the view's own size and shrink it to 150 by 60, giving (640 -
         // 150) / 2 = 245 and (480 - 60) / 2 = 210.
         EXPECT_EQ(f.TopBox(), QRectF(245, 210, 150, 60));
     }},
    {"AnOffsetMovesTheViewFromTheCentre",
     [](Fixture& f) {
         f.Show(true, {false, Unbounded, Unbounded, -100, -50});
         // From the centred place: 220 - 100 = 120 and 190 - 50 = 140.
         EXPECT_EQ(f.TopBox(), QRectF(120, 140, 200, 100));
     }},
    {"AnOffsetStopsWhereTheWindowEnds",
     [](Fixture& f) {
         f.Show(true, {false, Unbounded, Unbounded, -300, -200});
         // 220 - 300 = -80 and 190 - 200 = -10 both lie outside the window, so each is held at 0.
         EXPECT_EQ(f.TopBox(), QRectF(0, 0, 200, 100));
         f.Show(true, {false, Unbounded, Unbounded, 500, 20});
         // 220 + 500 = 720 is held at 640 - 200 = 440, the last place where the whole view fits;
         // 190 + 20 = 210 needs no correction.
         EXPECT_EQ(f.TopBox(), QRectF(440, 210, 200, 100));
     }},
    {"AChangedWishIsAppliedToTheSameContainer",
     [](Fixture& f) {
         auto view = f.Show(true);
         auto* container = f.manager.TopContainer();
         view->Change({true, Unbounded, 300});
         QuickWindow::ProcessEvents();
         EXPECT_EQ(f.manager.TopContainer(), container);
         // Stretched to the full 640, with the height held at 300 and centred: (480 - 300) / 2 =
         // 90.
         EXPECT_EQ(f.TopBox(), QRectF(0, 90, 640, 300));
     }},
    {"AViewShownDuringAFadeOutEndsOnTopAndFullyVisible",
     [](Fixture& f) {
         // Overrides the zero set by the loop below, since this case needs the old container to be
         // fading while the next one opens.
         f.manager.SetFadeDuration(40);
         f.Show(true);
         f.CloseTop();
         auto next = f.Show(true);
         EXPECT_EQ(f.manager.OpenCount(), 1);
         ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.ContainersInWindow() == 1; }));
         ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.manager.TopContainer()->opacity() == 1.0; }));
         EXPECT_EQ(next->Item()->parentItem()->objectName(), "modalContainer");
         // One "on" for each view shown. The close in between adds none, because a new modal has
         // opened before the fade is over.
         EXPECT_EQ(f.shortcuts->Calls, (QStringList{"on", "on"}));
     }},
};

// Each case on a window of its own.
TEST(ModalViewManagerTest, ShowsClosesAndSizesItsContainers)
{
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        Fixture fixture;
        // Set before the case runs, so a case that wants a fade can still choose its own duration.
        fixture.manager.SetFadeDuration(0);
        c.Run(fixture);
    }
}

TEST(ModalViewManagerTest, AMissingShortcutEngineIsNamed)
{
    QuickWindow window;
    try {
        ModalViewManager manager(nullptr, window.Root(), window.Engine);
        FAIL();
    } catch (const std::exception& e) {
        // The message has to carry the name of the missing argument, so that the failure can be
        // traced to its cause.
        EXPECT_NE(std::string(e.what()).find("keyboardShortcutManager"), std::string::npos);
    }
}

TEST(ModalViewManagerTest, AModalOverTheWindowDimsWhatIsBehind)
{
    Fixture f;
    f.manager.SetFadeDuration(0);
    auto* behind = f.window.Load("import QtQuick\nRectangle { anchors.fill: parent; color: \"#3070c0\" }");
    ASSERT_NE(behind, nullptr);
    auto* panel = qobject_cast<QQuickItem*>(f.window.Load(
        "import QtQuick\nRectangle { implicitWidth: 360; implicitHeight: 240; color: \"#f3f3f3\"; radius: 8\n"
        "  Text { anchors.centerIn: parent; text: \"A modal view\"; font.pixelSize: 20 } }"));
    ASSERT_NE(panel, nullptr);
    auto view = std::make_shared<SizedView>(true, AppData::UI::ModalViewProperties{false, 320, 200});
    // Must be set before the view is shown, as the manager asks for the item then.
    view->Drawn = panel;
    f.manager.ShowModalView(view);
    QuickWindow::ProcessEvents();
    // The panel would like 360 by 240; the limits cut it to 320 by 200.
    EXPECT_EQ(panel->size(), QSizeF(320, 200));
    const QImage shot = f.window.Window->grabWindow();
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    shot.save(QStringLiteral(KV_TEST_ARTIFACTS "/modal-view-container.png"));
    // The backdrop darkens the page behind it.
    EXPECT_LT(qBlue(shot.pixel(10, 10)), 0xc0);
}

// A file dropped on an open modal, on its view or on the backdrop around it,
// never reaches the drop area of the workspace beneath.
TEST(ModalViewManagerTest, AFileDroppedOnAnOpenModalNeverReachesTheWorkspaceBeneath)
{
    Fixture f;
    f.manager.SetFadeDuration(0);
    auto* beneath = qobject_cast<QQuickItem*>(f.window.Load(
        "import QtQuick\nDropArea { anchors.fill: parent; property int drops: 0\n"
        "  onEntered: (drag) => drag.accept(Qt.CopyAction); onDropped: (drop) => { drops += 1; drop.accept(Qt.CopyAction) } }"));
    ASSERT_NE(beneath, nullptr);
    QuickWindow::ProcessEvents();

    // Sends the full sequence of enter, move and drop. Qt Quick picks the receiving item from the
    // drag events that come first, so a drop alone would reach nobody. sendEvent() returns after
    // delivery, which lets the mime data live on the stack.
    const auto drop = [&](QPoint at) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/dropped.pdf"))});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f.window.Window.get(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f.window.Window.get(), &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f.window.Window.get(), &dropped);
        QuickWindow::ProcessEvents();
    };

    drop(QPoint(320, 240));
    // Proves that the drop area works at all; without this, a count that stays the same under a
    // modal would mean nothing.
    ASSERT_EQ(beneath->property("drops").toInt(), 1) << "with no modal the workspace takes the file";

    f.Show(true);
    // The view covers 220 to 420 by 190 to 290, so this drop lands on it and the next one on the
    // backdrop.
    drop(QPoint(320, 240));
    drop(QPoint(10, 10));
    EXPECT_EQ(beneath->property("drops").toInt(), 1);

    f.CloseTop();
    // A container that is still in the window could take the drop, so the test waits until it is
    // gone.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.ContainersInWindow() == 0; }));
    drop(QPoint(10, 10));
    EXPECT_EQ(beneath->property("drops").toInt(), 2) << "once the modal is gone the workspace takes files again";
}

} // namespace

} // namespace modal_view_manager_test
} // namespace Kestrova::Services::Modal
