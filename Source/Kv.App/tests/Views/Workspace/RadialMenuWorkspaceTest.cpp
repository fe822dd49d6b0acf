// The radial menu in the running application's workspace over a real PDF:
// where it rests, picking tools with the mouse, a pen, a finger and the
// keyboard, drawing with a tool it picked, and the stored open state. Its
// screenshots are kept where a person looks: build/test-artifacts.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Workspace/RadialMenuHost.h"
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>

namespace Kestrova::App::radial_menu_workspace_test {

using ::Kestrova::Testing::QuickWindow;
using Controls::RadialMenu::KvPdfRadialMenu;
using Shared::Canvas::Tools::Model::KvPdfToolType;

class RadialMenuWorkspaceTest : public whole_app_road::WholeAppRoad
{
protected:
    void SetUp() override
    {
        WholeAppRoad::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        ASSERT_TRUE(WaitForFirstRender());
        Workspace().UIState()->SetActiveToolSelector(Enumerations::ToolSelectorType::RadialMenuAndToolbar);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Holder() && Holder()->isVisible(); }));
        menu = app->Workspace()->RadialMenu()->Menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return menu->ViewModel() != nullptr; }));
    }

    QQuickItem* Holder() const { return FindItem(Content(), QStringLiteral("RadialMenuHolder")); }

    // Waits for the animation on show to end on the application's clock.
    void Settle() const
    {
        EXPECT_TRUE(QuickWindow::WaitUntil([this] {
            auto* storyboard = menu->AnimationStoryboard();
            return !storyboard || storyboard->state() == QAbstractAnimation::Stopped;
        }));
        QuickWindow::ProcessEvents();
    }

    // The middle of the segment at that angle, inner ring or outer.
    QPoint Segment(int angle, bool outer = false) const
    {
        const double r = outer ? 117 : 67;
        const double a = angle * M_PI / 180;
        return menu->mapToScene(QPointF(150 + r * std::sin(a), 150 - r * std::cos(a))).toPoint();
    }
    QPoint Centre() const { return menu->mapToScene(QPointF(150, 150)).toPoint(); }

    void ClickAt(QPoint at) const
    {
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    }
    void OpenByMouse() const
    {
        if (!menu->IsRadialOpenValue())
            ClickAt(Centre());
        ASSERT_TRUE(menu->IsRadialOpenValue());
    }

    // A pen tap as the tablet reports it. The pen router hands a tablet
    // event only to a viewer under the pen; one nobody takes becomes
    // mouse events, as Qt's application object makes them.
    bool PenTap(QPoint at)
    {
        bool taken = false;
        for (auto type : {QEvent::TabletPress, QEvent::TabletRelease}) {
            const bool press = type == QEvent::TabletPress;
            QTabletEvent tablet(type, &pen, at, app->MainWindow()->mapToGlobal(QPointF(at)), press ? 0.4 : 0.0, 0, 0, 0, 0, 0,
                                Qt::NoModifier, Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton);
            tablet.setAccepted(false);
            QCoreApplication::sendEvent(app->MainWindow(), &tablet);
            taken = taken || tablet.isAccepted();
            if (!tablet.isAccepted()) {
                QMouseEvent mouse(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(at), QPointF(at),
                                  app->MainWindow()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                  press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier, &pen);
                QCoreApplication::sendEvent(app->MainWindow(), &mouse);
            }
            QuickWindow::ProcessEvents();
        }
        Settle();
        return taken;
    }

    KvPdfToolType Current() const
    {
        const auto tool = Workspace().CanvasModel()->CurrentTool();
        return tool ? tool->Type() : KvPdfToolType::Pan;
    }
    int Annotations() const
    {
        auto doc = Workspace().ActiveContextDoc();
        return doc && doc->Document() ? doc->Document()->GetPage(1)->GetAnnotationCount() : -1;
    }

    QPointingDevice pen{QStringLiteral("radial test pen"), 7301, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                        1, 2};
    KvPdfRadialMenu* menu = nullptr;
};

TEST_F(RadialMenuWorkspaceTest, TheMenuRestsWhereThePlacementSaysAndPicksToolsEveryWay)
{
    // Where it rests.
    const QPointF resting = Views::Workspace::WorkspaceViewInteraction::RadialRestingPosition(app->MainWindow()->width());
    const auto& placement = app->Workspace()->RadialMenu()->Placement();
    EXPECT_DOUBLE_EQ(placement->TranslateX(), resting.x());
    EXPECT_DOUBLE_EQ(placement->TranslateY(), resting.y());
    EXPECT_EQ(Holder()->mapToScene(QPointF(0, 0)), resting);
    EXPECT_EQ(Centre(), Holder()->mapToScene(QPointF(0, 0)).toPoint());

    // The mouse: open, then a release on the pen button.
    OpenByMouse();
    EXPECT_TRUE(Workspace().Settings()->Get(AppData::Settings::Keys::IsRadialMenuOpen));
    EXPECT_DOUBLE_EQ(placement->FlickPadding(), Views::Workspace::WorkspaceViewInteraction::RadialOpenPadding);
    Shot(QStringLiteral("radial-menu-top.png"));
    ClickAt(Segment(45));
    EXPECT_EQ(Current(), KvPdfToolType::Pen1);
    EXPECT_TRUE(menu->Button(QStringLiteral("PART_Pen"))->IsIndicatorVisible());

    // A pen: insert, shapes, rectangle; the viewer sees none of it.
    const int before = Annotations();
    EXPECT_FALSE(PenTap(Segment(180)));
    EXPECT_EQ(menu->MenuOnShow()->objectName(), QStringLiteral("PART_InsertMenu"));
    EXPECT_FALSE(PenTap(Segment(0)));
    EXPECT_EQ(menu->MenuOnShow()->objectName(), QStringLiteral("PART_InsertShapeMenu"));
    EXPECT_FALSE(PenTap(Segment(270)));
    EXPECT_EQ(Current(), KvPdfToolType::ShapeRectangle);
    EXPECT_EQ(Annotations(), before);

    // The rectangle's options, for a person to look at.
    ClickAt(Segment(270, true));
    EXPECT_EQ(menu->MenuOnShow()->objectName(), QStringLiteral("PART_OptionsMenu"));
    Shot(QStringLiteral("radial-menu-options.png"));
    // Back twice and close from the top with the centre.
    ClickAt(Centre());
    ClickAt(Centre());
    ClickAt(Centre());
    ClickAt(Centre());
    EXPECT_FALSE(menu->IsRadialOpenValue());
    EXPECT_FALSE(Workspace().Settings()->Get(AppData::Settings::Keys::IsRadialMenuOpen));

    // A drag on page 1 with the rectangle adds one annotation; undo takes it away.
    const QPoint from = WindowAt(100, 200).toPoint();
    const QPoint to = WindowAt(220, 300).toPoint();
    QTest::mousePress(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(app->MainWindow(), from + (to - from) * i / 10);
    QTest::mouseRelease(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == before + 1; }, 10000)) << Annotations();
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().CanUndo(); }, 5000));
    QTest::keyClick(app->MainWindow(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Annotations() == before; }, 10000)) << Annotations();
}

TEST_F(RadialMenuWorkspaceTest, AFingerAndTheKeyboardPickToolsToo)
{
    // A finger's tap opens it and picks the eraser.
    auto* touch = QTest::createTouchDevice();
    const auto tap = [&](QPoint at) {
        QTest::touchEvent(app->MainWindow(), touch).press(0, at);
        QTest::touchEvent(app->MainWindow(), touch).release(0, at);
        QuickWindow::ProcessEvents();
        Settle();
    };
    tap(Centre());
    ASSERT_TRUE(menu->IsRadialOpenValue());
    tap(Segment(315));
    EXPECT_EQ(Current(), KvPdfToolType::Eraser);
    tap(Segment(0));
    EXPECT_EQ(Current(), KvPdfToolType::Pan);
    menu->Close(0);

    // Tab reaches the centre; Enter opens, the arrows go round, Enter picks.
    for (int i = 0; i < 60 && !menu->hasActiveFocus(); ++i)
        QTest::keyClick(app->MainWindow(), Qt::Key_Tab);
    ASSERT_TRUE(menu->hasActiveFocus());
    EXPECT_TRUE(menu->IsCentreFocused());
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    Settle();
    ASSERT_TRUE(menu->IsRadialOpenValue());
    QTest::keyClick(app->MainWindow(), Qt::Key_Right);
    EXPECT_EQ(menu->FocusedSegment(), menu->Part(QStringLiteral("PART_Pan")));
    QTest::keyClick(app->MainWindow(), Qt::Key_Left);
    EXPECT_EQ(menu->FocusedSegment(), menu->Part(QStringLiteral("PART_Eraser")));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    EXPECT_EQ(Current(), KvPdfToolType::Eraser);
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(menu->IsRadialOpenValue());
    EXPECT_FALSE(Workspace().Settings()->Get(AppData::Settings::Keys::IsRadialMenuOpen));

    // A finger's double tap, with the menu as the double tap's action:
    // closed at once and its centre put under the finger (it once moved by
    // the tap's distance from the middle, away from the finger).
    Workspace().Settings()->Set(AppData::Settings::Keys::DoubleTapAction, 3);
    ClickAt(Centre());
    ASSERT_TRUE(menu->IsRadialOpenValue());
    auto* root = app->Workspace()->Root();
    const QPointF doubleTap(root->width() / 2 + 50, root->height() / 2 - 30);
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "fingerDoubleTapped", Q_ARG(QPointF, doubleTap)));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(menu->IsRadialOpenValue());
    EXPECT_FALSE(menu->Part(QStringLiteral("PART_TopMenu"))->isVisible());
    const QPointF centre = Holder()->mapToScene(QPointF(0, 0));
    const QPointF finger = root->mapToScene(doubleTap);
    EXPECT_NEAR(centre.x(), finger.x(), 0.5);
    EXPECT_NEAR(centre.y(), finger.y(), 0.5);
}

// Regression: opened with the mouse, the menu never had the keys, so Esc
// left it open; and its button stood over the home screen.
TEST_F(RadialMenuWorkspaceTest, EscClosesTheMenuOpenedByTheMouseAndTheHomeScreenHasNone)
{
    OpenByMouse();
    EXPECT_TRUE(menu->hasActiveFocus()) << "an open menu has the keys";
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(menu->IsRadialOpenValue());

    auto workspace = app->MainWindowScope()->Resolve<Services::IWorkspaceService>();
    workspace->ShowDashboard();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDashboardActive(); }, 10000));
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return !Holder()->isVisible(); }, 5000))
        << "the radial menu is the document's, not the home screen's";
}

} // namespace Kestrova::App::radial_menu_workspace_test
