/*
 * Drives two input services without a window: the counter through synthetic press events, the
 * transformer through direct calls. The fixture's helpers build a press and send it synchronously
 * to a plain QObject that the counter was given through SetContent, and the tests then read the
 * counts. The keyboard rectangle is shared state: the counter's callback reads the fixture's field
 * by reference, so a test changes it between key presses. The transformer test follows one pen
 * sample through the service while its transformer and its context change.
 */
#include "Kv.Shared.Canvas/Services/Input/InputCounterService.h"
#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>

namespace Kestrova::Shared::Canvas::Services::Input {
namespace input_services_test {

namespace {

using Model::UI::Pointer::PointerInput;
using Model::UI::Pointer::PointerType;
using Types::Geometry::Point2D;

// Owns the input devices and the keyboard rectangle, so both outlive the events and the counter
// that a test creates on its stack.
class InputCounterServiceTest : public ::testing::Test
{
protected:
    InputCounterServiceTest()
        : touch("touch", 901, QInputDevice::DeviceType::TouchScreen, QPointingDevice::PointerType::Finger,
                QInputDevice::Capability::Position, 5, 0),
          pen("pen", 902, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 0)
    {
    }

    // The source argument lets a test mark a press as one that Qt made up from a touch, in place
    // of a real mouse press.
    void Mouse(QObject& target, Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier, source);
        // sendEvent runs the target's event filters before it returns, so the event can live on
        // the stack and the count can be read right after.
        QCoreApplication::sendEvent(&target, &press);
    }
    void Touch(QObject& target)
    {
        QEventPoint point(1, QEventPoint::State::Pressed, QPointF(1, 1), QPointF(1, 1));
        QTouchEvent begin(QEvent::TouchBegin, &touch, Qt::NoModifier, {point});
        QCoreApplication::sendEvent(&target, &begin);
    }
    void Pen(QObject& target)
    {
        QTabletEvent press(QEvent::TabletPress, &pen, QPointF(1, 1), QPointF(1, 1), 0.5, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::sendEvent(&target, &press);
    }
    static void Key(QObject& target)
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&target, &key);
    }

    QPointingDevice touch;
    QPointingDevice pen;
    // Starts as a null rectangle, which means that no on-screen keyboard covers an area until a
    // test assigns one.
    QRectF keyboard;
};

TEST_F(InputCounterServiceTest, EachPressCountsForItsOwnDevice)
{
    InputCounterService counter([&] { return keyboard; });
    QObject content;
    counter.SetContent(&content);
    Mouse(content);
    Touch(content);
    Touch(content);
    Pen(content);
    Mouse(content, Qt::MouseEventSynthesizedByQt); // the touch press again
    counter.AddPenInput(3);
    // One, not two: the press marked MouseEventSynthesizedByQt repeats a touch and must not be
    // counted for the mouse as well.
    EXPECT_EQ(counter.MouseUseCount(), 1);
    EXPECT_EQ(counter.TouchUseCount(), 2);
    // One tablet press plus the three added through AddPenInput.
    EXPECT_EQ(counter.PenUseCount(), 4);
}

TEST_F(InputCounterServiceTest, KeysCountAsOnScreenOnlyWhileTheKeyboardCoversAnArea)
{
    InputCounterService counter([&] { return keyboard; });
    QObject content;
    counter.SetContent(&content);
    // A null rectangle, one without height and one without width cover nothing, so their keys
    // count as physical; the last, 800 by 300, has an area and its key counts as on-screen. That
    // gives 3 and 1.
    for (const QRectF& covered : {QRectF(), QRectF(0, 500, 800, 0), QRectF(0, 500, 0, 300), QRectF(0, 500, 800, 300)}) {
        keyboard = covered;
        Key(content);
    }
    EXPECT_EQ(counter.PhysicalKeyboardUseCount(), 3);
    EXPECT_EQ(counter.SoftwareKeyboardUseCount(), 1);
}

TEST_F(InputCounterServiceTest, SetContentKeepsOneFilterAndNullDetaches)
{
    InputCounterService counter([&] { return keyboard; });
    QObject first, second;
    counter.SetContent(&first);
    // Setting the same content again must not make a press count twice; the single press below
    // would then read 2.
    counter.SetContent(&first);
    Mouse(first);
    EXPECT_EQ(counter.MouseUseCount(), 1);
    counter.SetContent(&second);
    // The press on the old content must be ignored after the switch: 1 from before plus the one on
    // second gives 2.
    Mouse(first);
    Mouse(second);
    EXPECT_EQ(counter.MouseUseCount(), 2);
    counter.SetContent(nullptr);
    Mouse(second);
    Key(second);
    EXPECT_EQ(counter.MouseUseCount(), 2);
    EXPECT_EQ(counter.PhysicalKeyboardUseCount(), 0);
}

TEST_F(InputCounterServiceTest, PressesThatAnotherFilterHandlesStillCount)
{
    // Returning true from eventFilter ends the delivery, so filters that come later and the target
    // itself never see the press.
    class Eater : public QObject
    {
    public:
        bool eventFilter(QObject*, QEvent*) override { return true; }
    } eater;
    // The content's own filters run newest first; the app installs the pen's
    // router on the window after the counter.
    for (const bool eaterFirst : {true, false}) {
        // A new counter and content for each order, so both rounds expect exactly 1 and neither
        // inherits filters or counts from the other.
        InputCounterService counter([&] { return keyboard; });
        QObject content;
        if (eaterFirst)
            content.installEventFilter(&eater);
        counter.SetContent(&content);
        if (!eaterFirst)
            content.installEventFilter(&eater);
        Mouse(content);
        EXPECT_EQ(counter.MouseUseCount(), 1) << (eaterFirst ? "taken before" : "taken after");
        content.removeEventFilter(&eater);
    }
}

// Covers the three cases in which Transform must hand the point back unchanged: no transformer
// set, a context that is off the pages, and a transformer that was reset.
TEST(InputTransformerServiceTest, ATransformerIsSetResetAndBypassedOffPages)
{
    InputTransformerService service;
    const PointerInput sample(1, PointerType::Pen, Point2D(3, 4), Types::Numerics::ProportionF(1.0f));
    EXPECT_FALSE(service.IsTransformerSet());
    EXPECT_EQ(service.Transform(sample).Point, Point2D(3, 4));

    service.SetTransformer([](const PointerInput& p) {
        PointerInput moved = p;
        // Keeps X and flattens Y, so (3, 4) becomes (3, 0) and a transformed point can't be
        // mistaken for the original.
        moved.Point = Point2D(p.Point.X(), 0);
        return moved;
    });
    EXPECT_TRUE(service.IsTransformerSet());
    EXPECT_EQ(service.Transform(sample).Point, Point2D(3, 0));

    QObject viewer;
    // The false flag puts the input off the pages: the transformer stays set but is bypassed, so
    // the point comes back as (3, 4).
    service.SetContext(&viewer, 3, false);
    EXPECT_EQ(service.Transform(sample).Point, Point2D(3, 4));
    QObject* seenViewer = nullptr;
    uint32_t seenPage = 0;
    // StartInput is given only the sample; the viewer and page that reach the subscriber are those
    // of the last SetContext.
    auto token = service.Start.Subscribe([&](QObject* v, uint32_t page, const PointerInput&) {
        seenViewer = v;
        seenPage = page;
    });
    service.StartInput(sample);
    EXPECT_EQ(seenViewer, &viewer);
    EXPECT_EQ(seenPage, 3u);

    // Back on a page before the reset. Off the pages the point would come back unchanged anyway,
    // and the last check would prove nothing about ResetTransformer.
    service.SetContext(&viewer, 3, true);
    service.ResetTransformer();
    EXPECT_FALSE(service.IsTransformerSet());
    EXPECT_EQ(service.Transform(sample).Point, Point2D(3, 4));
}

} // namespace

} // namespace input_services_test
} // namespace Kestrova::Shared::Canvas::Services::Input
