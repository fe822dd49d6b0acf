/*
 * Checks how PathCapture turns a pointer's press, moves and release into a recorded path, using
 * the fake target to supply samples. A capture made with Create waits for a press and goes on
 * listening after each path, while Start takes over a pointer that is already down. Tests compare
 * the events raised with the points the capture holds, in the reference's coordinates. Further
 * cases cover refusal, a lost capture, a foreign pointer and a transformer that alters the
 * samples.
 */
#include "Kv.Shared.Canvas/Gestures/PathCapture.h"

#include "Gestures/FakePointerTarget.h"
#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova::Shared::Canvas::Gestures {
namespace path_capture_test {

namespace {

using Model::UI::Pointer::PointerInput;
using Testing::FakePointerTarget;
using Testing::OffsetReference;
using Types::Geometry::Point2D;

// Names and batches grow together, so batches[i] holds the points of the event names[i]. Single
// points are wrapped in a list of one to fit.
class PathCaptureTest : public Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    void Watch(const std::shared_ptr<PathCapture>& capture)
    {
        tokens.push_back(capture->Started.Subscribe([&](auto&, const PointerInput& p) { Log("started", {p}); }));
        tokens.push_back(capture->PointsAdded.Subscribe(
            [&](auto&, const std::vector<PointerInput>& p) { Log("added", p); }));
        tokens.push_back(capture->Ended.Subscribe([&](auto&, const PointerInput& p) { Log("ended", {p}); }));
        // Canceled carries no point; an empty batch is logged all the same to keep the two lists
        // in step.
        tokens.push_back(capture->Canceled.Subscribe([&](auto&) { Log("canceled", {}); }));
    }
    void Log(const char* name, std::vector<PointerInput> points)
    {
        names.push_back(name);
        batches.push_back(std::move(points));
    }
    static PointerPoint P(double x, double y, PointerType type = PointerType::Pen)
    {
        return FakePointerTarget::Point(x, y, type);
    }

    FakePointerTarget target;
    OffsetReference reference;
    std::vector<Types::Framework::EventConnection> tokens;
    std::vector<std::string> names;
    std::vector<std::vector<PointerInput>> batches;
};

TEST_F(PathCaptureTest, APressMoveAndReleaseRecordThePathInReferenceCoordinates)
{
    auto capture = PathCapture::Create(target, reference);
    Watch(capture);
    EXPECT_TRUE(target.Press(P(10, 20)));
    // Manipulation is off while the path is being recorded and on again after the release, as
    // checked below.
    EXPECT_FALSE(target.ManipulationEnabled);
    EXPECT_TRUE(target.Move(P(15, 25)));
    ASSERT_EQ(capture->Points().size(), 2u);
    // The move to (15, 25) loses the reference's offset of (10, 20). Index 0 is the press itself,
    // which is recorded too.
    EXPECT_EQ(capture->Points()[1].Point, Point2D(5, 5));
    EXPECT_TRUE(target.Release(P(20, 30)));
    EXPECT_EQ(names, (std::vector<std::string>{"started", "added", "ended"}));
    // The release point travels with Ended and raises no PointsAdded of its own: (20, 30) becomes
    // (10, 10).
    EXPECT_EQ(batches[2][0].Point, Point2D(10, 10));
    // The path has been cleared by the time the release returns, so a listener that wants it has
    // to gather it from the events.
    EXPECT_TRUE(capture->Points().empty());
    EXPECT_TRUE(target.ManipulationEnabled);
    EXPECT_TRUE(target.Captured.empty());
    // Still listening: the next press starts a new path.
    EXPECT_TRUE(target.Press(P(0, 0)));
    EXPECT_TRUE(capture->IsActive());
}

TEST_F(PathCaptureTest, PrecisionAddsEveryFoldedSampleInTimeOrderInOneBatch)
{
    auto capture = PathCapture::Create(target, reference);
    capture->SetUsePrecision(true);
    Watch(capture);
    target.Press(P(10, 20));
    std::vector<PointerPoint> newestFirst;
    for (int i = 5; i >= 1; --i)
        newestFirst.push_back(P(10 + i, 20));
    // Where DragGesture raises one delta per sample, five folded samples arrive here as a single
    // PointsAdded, put into time order.
    target.Move(newestFirst.front(), newestFirst);
    ASSERT_EQ(names, (std::vector<std::string>{"started", "added"}));
    ASSERT_EQ(batches[1].size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(batches[1][i].Point, Point2D(i + 1, 0));
    // The press point plus the five samples.
    EXPECT_EQ(capture->Points().size(), 6u);
}

TEST_F(PathCaptureTest, ALostCaptureDropsThePathAndRaisesCanceled)
{
    auto capture = PathCapture::Create(target, reference);
    Watch(capture);
    target.Press(P(10, 20));
    target.Move(P(12, 22));
    EXPECT_TRUE(target.LoseCapture(P(12, 22)));
    EXPECT_EQ(names, (std::vector<std::string>{"started", "added", "canceled"}));
    EXPECT_TRUE(capture->Points().empty());
    EXPECT_FALSE(capture->IsActive());
    // A cancel must leave the capture ready for a new press, just as a normal end does.
    EXPECT_TRUE(target.Press(P(0, 0))); // the pen is not dead afterwards
}

TEST_F(PathCaptureTest, ARefusedCaptureOrADisabledDeviceStartsNothing)
{
    auto capture = PathCapture::Create(target, reference);
    Watch(capture);
    capture->SetIsPenEnabled(false);
    EXPECT_FALSE(target.Press(P(0, 0)));
    target.RefuseCapture = true;
    // The mouse is used here because the pen is disabled already; this press can fail for no
    // reason but the refused capture.
    EXPECT_FALSE(target.Press(P(0, 0, PointerType::Mouse)));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(PathCapture::Start(target, reference, P(0, 0), PointerInput(), nullptr), nullptr);
}

TEST_F(PathCaptureTest, StartRunsEverySampleThroughTheTransformer)
{
    auto transformer = std::make_shared<Services::Input::InputTransformerService>();
    transformer->SetTransformer([](const PointerInput& p) {
        PointerInput moved = p;
        // Flattening Y to 0 while keeping X makes it easy to see whether a sample went through the
        // transformer.
        moved.Point = Point2D(p.Point.X(), 0); // onto a straight edge
        return moved;
    });
    int starts = 0, ends = 0;
    auto startToken = transformer->Start.Subscribe([&](QObject*, uint32_t, const PointerInput&) { ++starts; });
    auto endToken = transformer->End.Subscribe([&] { ++ends; });
    // This point is already in the reference's coordinates: the scene point (13, 24) passed with
    // it maps to the same (3, 4). The capture holds it as (3, 0), so the first sample is
    // transformed as well.
    const PointerInput first(1, PointerType::Pen, Point2D(3, 4), Types::Numerics::ProportionF(1.0f));
    auto capture = PathCapture::Start(target, reference, P(13, 24), first, transformer);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->Points().front().Point, Point2D(3, 0));
    target.Move(P(20, 30));
    // Mapping comes before transforming: (20, 30) becomes (10, 10) in the reference and then (10,
    // 0).
    EXPECT_EQ(capture->Points().back().Point, Point2D(10, 0));
    target.Release(P(20, 30));
    // The transformer is told of the start and the end once each, not once per sample.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(PathCaptureTest, EventsOfAnotherPointerAreIgnored)
{
    auto capture = PathCapture::Create(target, reference);
    Watch(capture);
    target.Press(P(10, 20));
    const auto other = FakePointerTarget::Point(50, 50, PointerType::Pen, 7);
    // False means that the event was left unhandled. Pointer 7 must neither add points nor, with
    // its release, end the path of pointer 1.
    EXPECT_FALSE(target.Press(other));
    EXPECT_FALSE(target.Move(other));
    EXPECT_FALSE(target.Release(other));
    EXPECT_EQ(names, (std::vector<std::string>{"started"}));
    EXPECT_TRUE(capture->IsActive());
}

} // namespace

} // namespace path_capture_test
} // namespace Kestrova::Shared::Canvas::Gestures
