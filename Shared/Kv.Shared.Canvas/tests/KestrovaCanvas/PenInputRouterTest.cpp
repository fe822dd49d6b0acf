// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/PenInputRouter.h"

#include "KvTesting/QuickWindow.h"

#include <QPointingDevice>
#include <QTabletEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {
namespace pen_input_router_test {

namespace {

using Types::Geometry::Point2D;

// A button that would take a pen press if the router left it to Qt.
class Button final : public QQuickItem
{
public:
    // Without this Qt would never deliver a left press here, and Presses would stay 0 whatever the
    // router did.
    Button() { setAcceptedMouseButtons(Qt::LeftButton); }
    int Presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++Presses;
        event->accept();
    }
};

// The window is 400 by 300: the viewer covers x 0 to 250 and the toolbar x 300 to 400, so a test
// picks its target by x alone. Pen and Eraser differ in pointer type, which lets a test tell the
// two ends of a stylus apart.
class PenInputRouterTest : public ::testing::Test
{
protected:
    PenInputRouterTest()
        : Pen(QStringLiteral("test pen"), 7001, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3),
          Eraser(QStringLiteral("test eraser"), 7002, QInputDevice::DeviceType::Stylus,
                 QPointingDevice::PointerType::Eraser,
                 QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3)
    {
        Viewer = std::make_unique<DocumentViewer>();
        Viewer->SetViewModel(Services.ViewModel());
        Viewer->setSize(QSizeF(250, 300));
        Viewer->setAcceptHoverEvents(false);
        Viewer->SetDocument(std::make_shared<FakeContextDoc>(3));
        Viewer->setParentItem(Window.Root());
        Window.ProcessEvents();
        Tool = std::make_shared<FakeHandler>("tool");
        Viewer->SetTool(Tool);
        Toolbar = std::make_unique<Button>();
        Toolbar->setPosition(QPointF(300, 0));
        Toolbar->setSize(QSizeF(100, 300));
        Toolbar->setParentItem(Window.Root());
    }
    // Both items go while the window they are parented to, the services and the tool still exist.
    ~PenInputRouterTest() override
    {
        Toolbar.reset();
        Viewer.reset();
    }

    // Delivers one tablet event straight to the window and returns whether anything accepted it.
    // The call is synchronous, so what the router did directly can be checked as soon as it
    // returns.
    bool Send(QEvent::Type type, const QPointingDevice& device, QPointF at, qreal pressure, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        QTabletEvent event(type, &device, at, Window.Window->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        // Cleared first, so that a true result can only come from a receiver that accepted the
        // event.
        event.setAccepted(false);
        QCoreApplication::sendEvent(Window.Window.get(), &event);
        return event.isAccepted();
    }
    // Reads the newest input the tool recorded, so it must not be called before the tool has
    // received one.
    const IDocumentInput& Last() const { return *Tool->Inputs.back(); }

    Kestrova::Testing::QuickWindow Window{400, 300};
    ViewerServices Services;
    std::unique_ptr<DocumentViewer> Viewer;
    std::unique_ptr<Button> Toolbar;
    std::shared_ptr<FakeHandler> Tool;
    QPointingDevice Pen;
    QPointingDevice Eraser;
};

TEST_F(PenInputRouterTest, APenStrokeReachesTheToolWithItsPressure)
{
    EXPECT_TRUE(Send(QEvent::TabletPress, Pen, QPointF(100, 100), 0.7, Qt::LeftButton, Qt::LeftButton));
    ASSERT_EQ(Tool->Calls, std::vector<std::string>{"pressed"});
    EXPECT_EQ(Last().Type(), PointerType::Pen);
    EXPECT_NEAR(static_cast<float>(Last().Pressure()), 0.7F, 1e-6);
    EXPECT_FALSE(Last().IsEraser());
    EXPECT_EQ(Last().Point(), Point2D(100, 100));

    // Held by the viewer: a move beyond it still goes there.
    Send(QEvent::TabletMove, Pen, QPointF(350, 120), 0.4, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::TabletRelease, Pen, QPointF(350, 120), 0.0, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Tool->Calls, (std::vector<std::string>{"pressed", "moved", "released"}));
    // The point (350, 120) lies on the toolbar, so a count of 0 shows that the end of the stroke
    // did not turn into a mouse press there.
    EXPECT_EQ(Toolbar->Presses, 0);
}

// Erasing has two sources: a device whose pointer type is Eraser, even with the left button, and
// an ordinary pen pressed with the right one. The release between them ends the first stroke
// before the second begins.
TEST_F(PenInputRouterTest, TheEraserEndAndTheRightButtonErase)
{
    Send(QEvent::TabletPress, Eraser, QPointF(100, 100), 0.5, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(Last().IsEraser());
    Send(QEvent::TabletRelease, Eraser, QPointF(100, 100), 0.0, Qt::LeftButton, Qt::NoButton);

    Send(QEvent::TabletPress, Pen, QPointF(100, 100), 0.5, Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(Last().IsEraser());
}

TEST_F(PenInputRouterTest, TheBarrelButtonSelectsThroughTheLasso)
{
    // The button that changed is the left one, the tip; the barrel button shows only as the middle
    // button among those held.
    Send(QEvent::TabletPress, Pen, QPointF(100, 100), 0.5, Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton);
    ASSERT_EQ(Services.Lasso->Presses.size(), 1U);
    EXPECT_TRUE(Services.Lasso->Presses[0]->IsSelecting());
    EXPECT_TRUE(Services.Lasso->Presses[0]->IsConstrained());
    EXPECT_TRUE(Tool->Calls.empty());
    // The tip lifts while the barrel button stays held, which ends the lasso stroke.
    Send(QEvent::TabletRelease, Pen, QPointF(100, 100), 0.0, Qt::LeftButton, Qt::MiddleButton);
    // Only the tool's record is emptied. The lasso keeps its one press, so a size still at 1 below
    // means that it got no second.
    Tool->Calls.clear();

    // Configured otherwise, the middle button is an ordinary one.
    PenInputRouter::For(Window.Window.get())->SetBarrelButton(Qt::ExtraButton1);
    // The same press as before, which now reaches the tool because the middle button no longer
    // stands for the barrel.
    Send(QEvent::TabletPress, Pen, QPointF(100, 100), 0.5, Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton);
    EXPECT_EQ(Services.Lasso->Presses.size(), 1U);
    EXPECT_EQ(Tool->Calls, std::vector<std::string>{"pressed"});
}

// A device may report more than full pressure. The press must still arrive, with 1.6 cut down to
// 1.0.
TEST_F(PenInputRouterTest, AReportedPressureAboveOneIsClampedNotLost)
{
    Send(QEvent::TabletPress, Pen, QPointF(100, 100), 1.6, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(Tool->Calls, std::vector<std::string>{"pressed"});
    EXPECT_FLOAT_EQ(static_cast<float>(Last().Pressure()), 1.0F);
}

TEST_F(PenInputRouterTest, PenEventsOffTheViewerAreLeftToQt)
{
    // The toolbar's point has no viewer under it and gives null; the other lies inside the
    // viewer's 250 by 300 area.
    EXPECT_EQ(PenInputRouter::ViewerAt(Window.Window.get(), QPointF(350, 100)), nullptr);
    EXPECT_EQ(PenInputRouter::ViewerAt(Window.Window.get(), QPointF(100, 100)), Viewer.get());
    // Not accepted: Qt goes on to make a mouse press of it for the button.
    EXPECT_FALSE(Send(QEvent::TabletPress, Pen, QPointF(350, 100), 0.5, Qt::LeftButton, Qt::LeftButton));
    // The release is refused like its press, so Qt sees both halves of the stroke.
    EXPECT_FALSE(Send(QEvent::TabletRelease, Pen, QPointF(350, 100), 0.0, Qt::LeftButton, Qt::NoButton));
    EXPECT_TRUE(Tool->Calls.empty());
}

// The second tap is still reported as a tap of its own, so two press and release pairs give two
// taps and one double tap. The configured action reaches the viewer's event once.
TEST_F(PenInputRouterTest, TwoQuickPenTapsAreADoubleTap)
{
    Services.Settings->Action = DoubleTapAction::Bookmark;
    int unresolved = 0;
    auto token = Viewer->UnresolvedDoubleTapAction.Subscribe([&](UnresolvedDoubleTapEventArgs&) { ++unresolved; });
    for (int i = 0; i < 2; ++i) {
        Send(QEvent::TabletPress, Pen, QPointF(100, 100), 0.5, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::TabletRelease, Pen, QPointF(100, 100), 0.0, Qt::LeftButton, Qt::NoButton);
    }
    // Lets queued events run before the counts are read.
    Window.ProcessEvents();
    EXPECT_EQ(std::count(Tool->Calls.begin(), Tool->Calls.end(), "tap"), 2);
    EXPECT_EQ(std::count(Tool->Calls.begin(), Tool->Calls.end(), "doubletap"), 1);
    EXPECT_EQ(unresolved, 1);
}

// Asking twice for one window must give the same router, since settings such as the barrel button
// are kept on it. A null window gives null.
TEST_F(PenInputRouterTest, OneRouterPerWindow)
{
    EXPECT_EQ(PenInputRouter::For(Window.Window.get()), PenInputRouter::For(Window.Window.get()));
    EXPECT_EQ(PenInputRouter::For(nullptr), nullptr);
}

} // namespace

} // namespace pen_input_router_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
