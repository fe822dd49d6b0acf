/*
 * Tests the base class of the tools that place something by a dragged rectangle or a tap, using a
 * probe subclass that records what the base passes to its hooks. The bench sends presses, moves
 * and releases; a move without a press shows the hover preview, and a press replaces it with a
 * dashed band. On release the page rectangle goes to Apply, whose result decides whether the tool
 * reports completion. Tests then compare the probe's records with the page's bands, the preview
 * host and the icon states.
 */
#include "PlacingToolBench.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gtest/gtest.h>

#include <QQuickItem>

namespace Kestrova::Controls::Testing {
namespace insert_tool_rectangle_test {

namespace {

using Kestrova::Testing::Tools::ExpectDashedBand;

using Shared::Canvas::Tools::Services::VisualToolIconState;
using Shared::Document::PageRotation;
using Shared::Types::Async::SharedTask;

// A placing tool that records what the base hands it.
class ProbeInsertTool final : public InsertToolRectangle
{
public:
    explicit ProbeInsertTool(ToolBench& bench)
        : InsertToolRectangle(bench.icons, bench.settings, bench.EraserFactory())
    {
        // The hover tests rely on the preview being on from the start, and the icon test expects
        // Annotating as the last state after construction.
        SetIsPreviewEnabled(true);
    }

    // The four switches below are the answers the probe gives to the base; a test changes them
    // before it sends the input concerned.
    bool constrainable = true;
    bool hasElement = true;
    bool tapResult = true;
    bool applyResult = true;
    std::vector<Rectangle2D> applied;
    std::vector<Point2D> taps;
    int elementsBuilt = 0;
    int renders = 0;
    int cancels = 0;

    using InsertToolRectangle::SetIsPreviewEnabled;

protected:
    bool SupportsConstrained() const override { return constrainable; }
    bool OnTap(Point2D point) override
    {
        taps.push_back(point);
        return tapResult;
    }
    SharedTask<bool> Apply(Rectangle2D bounds) override
    {
        applied.push_back(bounds);
        // This result reaches the base through the coroutine: true leads to a completion, false
        // does not.
        co_return applyResult;
    }
    std::unique_ptr<QQuickItem> GetPreviewElement() override
    {
        if (!hasElement)
            return nullptr;
        // Counted so that a test can tell a reused element from one rebuilt on each move.
        ++elementsBuilt;
        auto item = std::make_unique<QQuickItem>();
        item->setSize(QSizeF(100, 50));
        return item;
    }
    void OnCancel() override { ++cancels; }
    void RenderElementOnDragUpdated(QList<ElementPtr>& elements, const Rectangle2D&) override
    {
        // Shows whether the base asked the tool to draw into the band, which it does not do for a
        // band too thin to show.
        ++renders;
        elements.append(std::make_shared<Shared::Document::Geometry::Elements::Path2D>());
    }
};

TEST(InsertToolRectangleTest, ADragAppliesThePageRectangleAndCompletes)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    Completions completions(*tool);
    p.Press(*tool, Point2D(100, 300));
    p.Move(*tool, Point2D(180, 250));
    ASSERT_FALSE(p.bench.Page()->bands.empty());
    auto band = p.bench.Page()->bands.back();
    // A bitmap on the dragged rectangle: a dashed outline over a light fill.
    const QTransform toItem = p.bench.Page()->PageToItem();
    // Mapping to the item can reverse the order of the corners, so the rectangle is normalised to
    // a positive width and height before the comparison.
    EXPECT_EQ(band->placed, QRectF(toItem.map(QPointF(100, 300)), toItem.map(QPointF(180, 250))).normalized());
    ExpectDashedBand(*band, 0xFF608B8Bu, 0x14608B8Bu, 4);
    EXPECT_EQ(tool->renders, 1);
    p.bench.Screenshot(QStringLiteral("insert-rectangle-band"));
    p.Release(*tool, Point2D(180, 250));
    ASSERT_EQ(tool->applied.size(), 1u);
    // The drag ran from y = 300 down to y = 250, yet Apply gets an ordered rectangle: the smaller
    // values 100 and 250 first, then 180 and 300.
    EXPECT_EQ(tool->applied[0], Rectangle2D(100, 250, 180, 300));
    EXPECT_TRUE(band->finished);
    EXPECT_EQ(completions.count, 1);
    EXPECT_EQ(p.bench.icons->states.back(), VisualToolIconState::WaitingForInput);
}

TEST(InsertToolRectangleTest, AFalseApplyDoesNotComplete)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    tool->applyResult = false;
    Completions completions(*tool);
    p.Drag(*tool, Point2D(100, 100), Point2D(150, 150));
    EXPECT_EQ(completions.count, 0);
}

// The drag is 100 wide and 40 high. With Shift the sides must come out equal, whichever length is
// used; a tool that refuses gets the 100 by 40 rectangle unchanged.
TEST(InsertToolRectangleTest, TheConstrainModifierSquaresUnlessTheToolRefuses)
{
    for (const bool constrainable : {true, false}) {
        SCOPED_TRACE(constrainable);
        PlacingBench p;
        auto tool = std::make_shared<ProbeInsertTool>(p.bench);
        tool->constrainable = constrainable;
        p.Drag(*tool, Point2D(100, 100), Point2D(200, 140), Mouse(Qt::ShiftModifier));
        ASSERT_EQ(tool->applied.size(), 1u);
        const Rectangle2D& r = tool->applied[0];
        if (constrainable)
            EXPECT_DOUBLE_EQ(r.Width(), r.Height());
        else
            EXPECT_EQ(r, Rectangle2D(100, 100, 200, 140));
    }
}

// The band is 1 wide and 50 high, so one short side is enough to suppress it.
TEST(InsertToolRectangleTest, ABandUnderTwoUnitsIsClearedNotDrawn)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    p.Press(*tool, Point2D(100, 100));
    p.Move(*tool, Point2D(101, 150));
    ASSERT_FALSE(p.bench.Page()->bands.empty());
    auto band = p.bench.Page()->bands.back();
    // One paint with no lit pixels: the layer was updated, but to an empty picture.
    EXPECT_EQ(band->paints, 1);
    EXPECT_EQ(band->LitPixels(), 0);
    EXPECT_EQ(tool->renders, 0);
    p.Release(*tool, Point2D(101, 150));
}

TEST(InsertToolRectangleTest, TheHoverPreviewFollowsThePointerFromPageToPage)
{
    // The second page is rotated, so the preview has to change its orientation as well as its
    // parent when the pointer crosses over.
    PlacingBench p({BenchPageSize{}, BenchPageSize{612, 792, PageRotation::Clockwise90}});
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    EXPECT_TRUE(p.Move(*tool, Point2D(50, 700)));
    const PreviewHost& host = tool->Host();
    EXPECT_EQ(host.Overlay(), p.Overlay(0));
    EXPECT_EQ(host.Item()->position(), QPointF(50, 700));
    ASSERT_NE(host.Content(), nullptr);
    // Flipped: the element hangs below the pointer on screen, upright.
    EXPECT_EQ(host.Matrix().map(QPointF(10, 20)), QPointF(10, -20));
    p.bench.Screenshot(QStringLiteral("insert-rectangle-hover"));

    // The last argument is the page index; the empty braces keep the default pointer.
    p.Move(*tool, Point2D(60, 500), {}, 1);
    EXPECT_EQ(host.Overlay(), p.Overlay(1));
    EXPECT_EQ(host.Item()->position(), QPointF(60, 500));
    // Flip, then a quarter turn: (10, 20) → (10, −20) → (20, 10).
    const QPointF turned = host.Matrix().map(QPointF(10, 20));
    EXPECT_NEAR(turned.x(), 20, 1e-9);
    EXPECT_NEAR(turned.y(), 10, 1e-9);
    // One element served both pages: changing page moves it and does not build another.
    EXPECT_EQ(tool->elementsBuilt, 1);

    // Index -1 puts the pointer over no page. The move still counts as handled, and the preview
    // leaves its overlay.
    EXPECT_TRUE(p.Move(*tool, Point2D(60, 500), {}, -1));
    EXPECT_EQ(host.Overlay(), nullptr);
}

TEST(InsertToolRectangleTest, ADragTakesThePreviewOffThePage)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    p.Move(*tool, Point2D(50, 50));
    p.Press(*tool, Point2D(50, 50));
    // The press switches the preview off and drops its content as well, so it is not just hidden
    // for the length of the drag.
    EXPECT_FALSE(tool->IsPreviewEnabled());
    EXPECT_EQ(tool->Host().Overlay(), nullptr);
    EXPECT_EQ(tool->Host().Content(), nullptr);
    p.Release(*tool, Point2D(90, 90));
}

TEST(InsertToolRectangleTest, NoElementLeavesTheMoveUnhandled)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    tool->hasElement = false;
    EXPECT_FALSE(p.Move(*tool, Point2D(50, 50)));
    EXPECT_EQ(tool->Host().Overlay(), nullptr);
    // The preview is switched off before the element is made available again, so the second
    // refusal can come only from the switch and not from a missing element.
    tool->SetIsPreviewEnabled(false);
    tool->hasElement = true;
    EXPECT_FALSE(p.Move(*tool, Point2D(50, 50)));
}

TEST(InsertToolRectangleTest, TapsReachTheToolUnlessTouchDrawingIsOff)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    Completions completions(*tool);
    // Hovering first puts a preview on the page, so the check after the touch tap shows that even
    // a refused tap takes it away.
    p.Move(*tool, Point2D(50, 50));
    EXPECT_FALSE(p.Tap(*tool, Point2D(50, 50), Touch()));
    EXPECT_EQ(tool->Host().Overlay(), nullptr);
    EXPECT_TRUE(tool->taps.empty());

    EXPECT_TRUE(p.Tap(*tool, Point2D(70, 80)));
    ASSERT_EQ(tool->taps.size(), 1u);
    EXPECT_EQ(tool->taps[0], Point2D(70, 80));
    EXPECT_EQ(completions.count, 1);

    // A false result from the tool is passed back to the caller, and the completion count stays at
    // 1 from the tap before.
    tool->tapResult = false;
    EXPECT_FALSE(p.Tap(*tool, Point2D(70, 80)));
    EXPECT_EQ(completions.count, 1);
}

TEST(InsertToolRectangleTest, CancelRemovesThePreview)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    p.Move(*tool, Point2D(50, 50));
    // Cancelling has two effects to check: the base clears its own preview, and the subclass hook
    // runs exactly once.
    tool->Cancel();
    EXPECT_EQ(tool->Host().Overlay(), nullptr);
    EXPECT_EQ(tool->cancels, 1);
}

TEST(InsertToolRectangleTest, TheIconStateFollowsThePreviewSwitch)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    EXPECT_EQ(p.bench.icons->states.back(), VisualToolIconState::Annotating);
    tool->SetIsPreviewEnabled(false);
    EXPECT_EQ(p.bench.icons->states.back(), VisualToolIconState::WaitingForInput);
}

TEST(InsertToolRectangleTest, ALostCaptureLeavesTheToolWaitingForInput)
{
    PlacingBench p;
    auto tool = std::make_shared<ProbeInsertTool>(p.bench);
    ASSERT_TRUE(p.Press(*tool, Point2D(100, 100)));
    p.Move(*tool, Point2D(200, 150));
    EXPECT_EQ(p.bench.icons->states.back(), VisualToolIconState::Annotating);
    // Press and Move above used the default pointer, so its id finds the gesture they started.
    auto gesture = p.bench.Captured(PointerSpec{}.id);
    ASSERT_TRUE(gesture && gesture->onCaptureLost);
    // The loss is reported while the bench still holds the gesture, and the capture is dropped
    // afterwards. No release follows, so finishing the band and resetting the icon must come from
    // this callback.
    gesture->onCaptureLost();
    p.bench.DropCapture(PointerSpec{}.id);
    EXPECT_EQ(p.bench.icons->states.back(), VisualToolIconState::WaitingForInput);
    EXPECT_TRUE(p.bench.Page()->bands.back()->finished);
}

} // namespace

} // namespace insert_tool_rectangle_test
} // namespace Kestrova::Controls::Testing
