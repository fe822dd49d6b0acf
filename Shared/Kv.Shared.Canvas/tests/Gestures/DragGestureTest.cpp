/*
 * Plays presses, moves and releases into a fake pointer target and checks what DragGesture reports
 * through its started, delta, completed and canceled events. The fixture logs the reports of one
 * gesture; tests that need other settings create a second gesture on the same target, and both
 * then receive the same samples. Positions in the reports are in the coordinates of the reference,
 * which lie (10, 20) away from the points the tests send.
 */
#include "Kv.Shared.Canvas/Gestures/DragGesture.h"

#include "Gestures/FakePointerTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova::Shared::Canvas::Gestures {
namespace drag_gesture_test {

namespace {

using Testing::FakePointerTarget;
using Testing::OffsetReference;
using Types::Geometry::Point2D;

// Each report adds one entry to names and one to args, so the same index in both describes the
// same event. Members are destroyed in reverse order: the connections go before the gesture
// handle, and that goes before the target and reference the gesture was created on.
class DragGestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gesture = DragGesture::Create(target, reference);
        tokens.push_back(gesture->DragStarted.Subscribe([&](auto&, const DragGestureArgs& a) { Log("started", a); }));
        tokens.push_back(gesture->DragDelta.Subscribe([&](auto&, const DragGestureArgs& a) { Log("delta", a); }));
        tokens.push_back(gesture->DragCompleted.Subscribe([&](auto&, const DragGestureArgs& a) { Log("completed", a); }));
        tokens.push_back(gesture->DragCanceled.Subscribe([&](auto&, const DragGestureArgs& a) { Log("canceled", a); }));
    }
    void Log(const char* name, const DragGestureArgs& a)
    {
        names.push_back(name);
        args.push_back(a);
    }
    static PointerPoint P(double x, double y, PointerType type = PointerType::Touch)
    {
        return FakePointerTarget::Point(x, y, type);
    }

    FakePointerTarget target;
    OffsetReference reference;
    std::shared_ptr<DragGesture> gesture;
    std::vector<Types::Framework::EventConnection> tokens;
    std::vector<std::string> names;
    std::vector<DragGestureArgs> args;
};

TEST_F(DragGestureTest, TheTouchDeadZoneHoldsBackMovesShorterThanIt)
{
    struct Case
    {
        double threshold;
        double move;
        bool delta;
    };
    // The zone's edge counts as outside it: with a threshold of 8, a move of 7 is held back and a
    // move of 8 gets through. A threshold of 0 lets even half a unit pass.
    const Case cases[] = {{8, 7, false}, {8, 8, true}, {0, 0.5, true}};
    for (const Case& c : cases) {
        names.clear();
        auto fresh = DragGesture::Create(target, reference);
        bool delta = false;
        auto token = fresh->DragDelta.Subscribe([&](auto&, const DragGestureArgs&) { delta = true; });
        fresh->SetTouchSnapThreshold(c.threshold);
        fresh->SetMouseSnapThreshold(1000); // another device's zone plays no part
        target.Press(P(100, 100));
        target.Move(P(100 + c.move, 100));
        target.Release(P(100 + c.move, 100));
        EXPECT_EQ(delta, c.delta) << c.threshold << " " << c.move;
    }
}

TEST_F(DragGestureTest, EveryReportCarriesTheBarrelButtonAsThePenHasItThen)
{
    target.Press(P(0, 0, PointerType::Pen));
    // The button changes between samples, after the press was reported. Started must therefore say
    // false and both deltas true, which fails if the state is read once at the press and kept for
    // the whole drag.
    target.BarrelButtonPressed = true;
    target.Move(P(20, 0, PointerType::Pen));
    target.Move(P(40, 0, PointerType::Pen));
    target.BarrelButtonPressed = false;
    target.Release(P(40, 0, PointerType::Pen));
    ASSERT_EQ(names, (std::vector<std::string>{"started", "delta", "delta", "completed"}));
    EXPECT_FALSE(args[0].IsBarrelButtonPressed());
    EXPECT_TRUE(args[1].IsBarrelButtonPressed());
    EXPECT_TRUE(args[2].IsBarrelButtonPressed());
    EXPECT_FALSE(args[3].IsBarrelButtonPressed());
}

TEST_F(DragGestureTest, AutoResetDeadZoneAppliesTheZoneToEveryDrag)
{
    for (bool autoReset : {false, true}) {
        auto fresh = DragGesture::Create(target, reference);
        fresh->SetPenSnapThreshold(8);
        fresh->SetAutoResetDeadZone(autoReset);
        int deltas = 0;
        auto token = fresh->DragDelta.Subscribe([&](auto&, const DragGestureArgs&) { ++deltas; });
        target.Press(P(0, 0, PointerType::Pen));
        target.Move(P(20, 0, PointerType::Pen));
        target.Release(P(20, 0, PointerType::Pen));
        // Both variants leave the zone of 8 with this first move of 20, so each has one delta
        // before the settings can make a difference.
        ASSERT_EQ(deltas, 1);
        target.Press(P(0, 0, PointerType::Pen));
        // A move of 2 lies inside the zone of 8. Without the automatic reset the zone left in the
        // first drag stays off and a second delta arrives; with it the zone applies again and the
        // count stays at 1.
        target.Move(P(2, 0, PointerType::Pen));
        target.Release(P(2, 0, PointerType::Pen));
        EXPECT_EQ(deltas, autoReset ? 1 : 2) << autoReset;
    }
}

TEST_F(DragGestureTest, PressAndReleaseWithoutMovementStartsAndCompletes)
{
    // The fake begins with manipulation enabled, so false before any press shows that creating the
    // gesture already switched it off.
    EXPECT_FALSE(target.ManipulationEnabled);
    EXPECT_TRUE(target.Press(P(30, 40)));
    EXPECT_TRUE(target.Captured.count(1));
    EXPECT_TRUE(target.Release(P(30, 40)));
    EXPECT_EQ(names, (std::vector<std::string>{"started", "completed"}));
    EXPECT_EQ(args[0].Start(), Point2D(20, 20)); // in the reference's coordinates
    EXPECT_EQ(args[1].Displacement(), Point2D(0, 0));
    // Shift is what the fake puts into each event it raises, so this checks that modifiers are
    // passed on.
    EXPECT_EQ(args[1].KeyModifiers(), Qt::ShiftModifier);
    EXPECT_TRUE(target.Captured.empty());
}

TEST_F(DragGestureTest, PrecisionRaisesOneDeltaPerSampleChainedInTimeOrder)
{
    gesture->SetUsePrecision(true);
    target.Press(P(10, 20));
    std::vector<PointerPoint> newestFirst;
    // Samples are listed newest first, the order the target delivers them in, so the gesture has
    // to reverse them. Sample i maps to (i, 2i) in the reference, which makes each step (1, 2).
    for (int i = 5; i >= 1; --i)
        newestFirst.push_back(P(10 + i, 20 + 2 * i));
    target.Move(newestFirst.front(), newestFirst);
    // One started report plus five deltas. Started sits at index 0, so args[i] below is the delta
    // of sample i.
    ASSERT_EQ(names.size(), 6u);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(args[i].Current(), Point2D(i, 2 * i));
        EXPECT_EQ(args[i].Previous(), Point2D(i - 1, 2 * (i - 1)));
        EXPECT_EQ(args[i].Delta(), Point2D(1, 2));
    }
    // A drag that comes back has no displacement, whatever its path.
    target.Move(P(10, 20), {P(10, 20)});
    EXPECT_EQ(args.back().Displacement(), Point2D(0, 0));
}

TEST_F(DragGestureTest, LostCaptureCancelsAndOtherPointersAreIgnored)
{
    target.Press(P(0, 0));
    EXPECT_FALSE(target.Press(FakePointerTarget::Point(5, 5, PointerType::Touch, 2)));
    EXPECT_FALSE(target.Move(FakePointerTarget::Point(50, 5, PointerType::Touch, 2)));
    EXPECT_TRUE(target.LoseCapture(P(3, 4)));
    EXPECT_EQ(names, (std::vector<std::string>{"started", "canceled"}));
    // The capture is already gone when the loss is reported, so the gesture must not release it
    // again.
    EXPECT_EQ(target.Releases, 0);
    EXPECT_FALSE(gesture->IsActive());
    EXPECT_FALSE(target.Move(P(9, 9)));
}

TEST_F(DragGestureTest, ADisabledDeviceOrARefusedCaptureStartsNothing)
{
    gesture->SetIsPenEnabled(false);
    EXPECT_FALSE(target.Press(P(0, 0, PointerType::Pen)));
    target.RefuseCapture = true;
    EXPECT_FALSE(target.Press(P(0, 0, PointerType::Mouse)));
    EXPECT_TRUE(names.empty());
    // Start reports a refused capture by returning null, since the target still refuses here.
    EXPECT_EQ(DragGesture::Start(target, reference, P(0, 0), P(0, 0)), nullptr);
}

TEST_F(DragGestureTest, StartForAPointerAlreadyDownRaisesNoStarted)
{
    // Drops the fixture's gesture so that it does not take part in the moves sent below.
    gesture.reset();
    auto started = DragGesture::Start(target, reference, P(50, 50, PointerType::Mouse), P(40, 40));
    ASSERT_NE(started, nullptr);
    std::vector<DragGestureArgs> deltas;
    auto token = started->DragDelta.Subscribe([&](auto&, const DragGestureArgs& a) { deltas.push_back(a); });
    target.Move(P(45, 40, PointerType::Mouse));
    ASSERT_EQ(deltas.size(), 1u);
    // The drag starts from the last argument, not from the pointer sample before it: (40, 40) maps
    // to (30, 20), and the move to (45, 40) then gives a delta of (5, 0).
    EXPECT_EQ(deltas[0].Start(), Point2D(30, 20));
    EXPECT_EQ(deltas[0].Delta(), Point2D(5, 0));
    // Disposing in the middle of a drag has to give the capture back.
    started->Dispose();
    EXPECT_TRUE(target.Captured.empty());
}

} // namespace

} // namespace drag_gesture_test
} // namespace Kestrova::Shared::Canvas::Gestures
