/*
 * Runs PenTool on a PathCaptureStroke driven by raised pointer events, instead of on the fake
 * capture. A fake target passes the events on, and an input object starts a new capture on that
 * target at each press. The test draws one stroke that loses its capture and then one that is
 * released, with the same pen, and reads the outcome from the fake page's layers.
 */
#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/PathCaptureStroke.h"
#include "Kv.Shared.Canvas.Tools/PenTool.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace path_capture_stroke_test {

namespace {

using Gestures::PointerEventArgs;
using Gestures::PointerPoint;

// Scene and target coordinates are the same here, and a request to capture the pointer is granted
// each time.
class Target final : public Gestures::IPointerTarget
{
public:
    Types::Geometry::Point2D MapFromScene(Types::Geometry::Point2D p) const override { return p; }
    bool CapturePointer(uint32_t) override { return true; }
    void ReleasePointerCapture(uint32_t) override {}
    void SetManipulationEnabled(bool) override {}

    // Serves moves, releases and lost captures alike, since all of them carry the same argument
    // type.
    void Raise(const Types::Framework::Event<PointerEventArgs&>& event, double x, double y)
    {
        PointerEventArgs args;
        args.Current = Point(x, y);
        // As platforms report a move: the folded samples, the current one included.
        args.Intermediate = {args.Current};
        event.Raise(args);
    }
    // The pointer id is 1 for the press and for later events, so they count as one and the same
    // pointer.
    static PointerPoint Point(double x, double y)
    {
        return PointerPoint{1, PointerType::Pen, Point2D(x, y), Types::Numerics::ProportionF(0.5f)};
    }
};

// A press on the target, captured by the gesture layer's PathCapture.
class TargetInput final : public IToolInput
{
public:
    // The target is held by reference and must outlive this input.
    TargetInput(Target& target, std::shared_ptr<FakePage> page, std::shared_ptr<FakeTransformer> transformer)
        : target(target), page(std::move(page)), transformer(std::move(transformer))
    {
    }
    PointerType Type() const override { return PointerType::Pen; }
    bool IsEraser() const override { return false; }
    bool IsTouchEnabled() const override { return true; }
    bool CanHandle(bool) const override { return true; }
    std::shared_ptr<IStrokeCapture> CapturePath() override
    {
        // Starts a fresh capture on each call, which lets one input serve both presses. The
        // gesture point and the tool's input describe the same press at (0, 0) with pressure 0.5.
        return PathCaptureStroke::Start(target, target, Target::Point(0, 0), Input(0, 0, 0.5f), transformer);
    }
    std::shared_ptr<IToolPage> Page() const override { return page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }

    Target& target;
    std::shared_ptr<FakePage> page;
    std::shared_ptr<FakeTransformer> transformer;
};

TEST(PathCaptureStrokeTest, ThePenFollowsARealCaptureAndTakesAPressAfterItIsLost)
{
    Target target;
    auto page = std::make_shared<FakePage>();
    auto transformer = std::make_shared<FakeTransformer>();
    auto record = Model::KvPdfTool::Create(
        Model::KvPdfToolType::Pen1, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(2.0f),
        Types::Color::ColorComponents(0xFF000000u), {}, Model::KvPdfTool::LineEndStyle::None,
        Model::KvPdfTool::LineEndStyle::None, Model::KvPdfTool::LinePatterns::None, Types::Color::ColorComponents(0u),
        Types::Numerics::ProportionF(1.0f));
    auto pen = std::make_shared<PenTool>(std::make_shared<FakeIconService>(), std::make_shared<FakeInkSettings>(),
                                         transformer, std::make_shared<FakeAnalytics>(), record, false,
                                         [] { return std::make_shared<FakeEraser>(); });
    TargetInput input(target, page, transformer);

    ASSERT_TRUE(pen->ProcessPointerPressed(input));
    target.Raise(target.PointerMoved, 5, 0);
    target.Raise(target.PointerMoved, 10, 0);
    ASSERT_EQ(page->layers.size(), 1u);
    // One stroke is drawn for each of the two moves.
    EXPECT_EQ(page->layers[0]->strokes.size(), 2u);
    // Losing the capture must finish the layer and leave the pen idle. Otherwise the press below
    // would meet a stroke still in progress.
    target.Raise(target.PointerCaptureLost, 10, 0);
    EXPECT_EQ(page->layers[0]->finishes, 1);
    EXPECT_FALSE(pen->IsCapturing());

    ASSERT_TRUE(pen->ProcessPointerPressed(input));
    target.Raise(target.PointerMoved, 0, 8);
    target.Raise(target.PointerReleased, 0, 8);
    EXPECT_FALSE(pen->IsCapturing());
    ASSERT_TRUE(pen->LastCommit());
    // The commit must exist before it is dereferenced, and it must already be complete, as nothing
    // here waits for it.
    ASSERT_TRUE(Ready(*pen->LastCommit()));
    // The second press got a layer of its own, hence index 1.
    EXPECT_EQ(page->layers.at(1)->merges, 1);
    // The page is shared by both strokes, so this is the total: one ignored annotation over the
    // two.
    EXPECT_EQ(page->ignored.size(), 1u);
}

} // namespace

} // namespace path_capture_stroke_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
