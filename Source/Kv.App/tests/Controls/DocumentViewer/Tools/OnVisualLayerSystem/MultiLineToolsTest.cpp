/*
 * Drives the polyline, polygon and cloud tools with simulated presses and moves on a ToolBench,
 * then compares the tool's vertices, the preview layer, the stored record and the selection with
 * what the gesture should give. Finishing a shape ends the gesture at once, but the record, the
 * layer's end and the selection come later, so tests wait with RunUntil before reading them. The
 * later tests call PolygonPolylinePreviewManager directly, without a bench, and look at the
 * elements and bounds it returns.
 */
#include "ToolTestSupport.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MultiLineTools.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PolygonPolylinePreviewManager.h"

#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace Kestrova::Controls::Testing {
namespace multi_line_tools_test {

namespace {

using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Data::DataPolygon;
using Shared::Document::Data::DataPolyLine;
using Shared::Document::Enumerations::LinePattern;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Types::Geometry::Rectangle2D;

// Adds PressAll to the logger fixture. It is a template because the tools are separate types, and
// each test builds its own bench, so no shape or page state carries over.
class MultiLineTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // Presses each point; the event loop runs between them.
    template <typename Tool>
    void PressAll(ToolBench& bench, Tool& tool, std::initializer_list<Point2D> points, PointerSpec pointer = Mouse())
    {
        // The result of Press is dropped here, so a refused press goes unnoticed. Tests that care
        // about acceptance call bench.Press themselves.
        for (const auto& point : points)
            bench.Press(tool, point, pointer);
    }
};

// A press close to the last vertex ends a polyline, but only when there is a segment to keep. The
// finishing press itself is not stored as a vertex.
TEST_F(MultiLineTest, APolylineFinishesOnItsLastVertexOnceItHasASegment)
{
    ToolBench bench;
    auto tool = MakeMultiLineTool<PolyLineTool>(bench, Record(KvPdfToolType::ShapePolyLine));
    // Created before the first press so that the count covers the whole gesture.
    Completions completions(*tool);
    // The start vertex alone: a press on it adds a vertex on top.
    PressAll(bench, *tool, {Point2D(100, 100), Point2D(102, 101)});
    // (102, 101) is about 2.2 units from the start, near enough to count as a hit on it, yet it
    // becomes the second vertex because no segment exists yet.
    EXPECT_EQ(tool->Vertices().size(), 2u);
    EXPECT_TRUE(tool->IsInProgress());
    // (200, 150) becomes the third vertex. (205, 152) is about 5.4 units from it and finishes the
    // shape, which is why the record below has three vertices and not four.
    PressAll(bench, *tool, {Point2D(200, 150), Point2D(205, 152)});
    EXPECT_EQ(completions.count, 1);
    EXPECT_FALSE(tool->IsInProgress());
    EXPECT_FALSE(bench.selection->multiLineInProgress);
    // Selection happens after completion, so it has to be waited for. Once the shape is selected,
    // its record can be read.
    ASSERT_TRUE(bench.RunUntil([&] { return bench.selection->selected.size() == 1; }));

    auto polyline = std::dynamic_pointer_cast<DataPolyLine>(bench.LastRecord());
    ASSERT_TRUE(polyline);
    ASSERT_EQ(polyline->Vertices().size(), 3);
    EXPECT_EQ(polyline->Vertices()[2], Point2D(200, 150));
    // Record was given no style, so this is the stroke colour it uses by default.
    EXPECT_EQ(polyline->StrokeColor(), ColorComponents(0xFF2040C0u));
    EXPECT_EQ(bench.Annotations().size(), 1);
    const auto& layer = bench.Page()->layers.at(0);
    EXPECT_EQ(layer->merges, 1);
    EXPECT_TRUE(layer->finished);
    // A single undo takes the whole shape away and a single redo brings it back: the vertices are
    // not separate undo steps.
    bench.Undo();
    EXPECT_EQ(bench.Annotations().size(), 0);
    bench.Redo();
    EXPECT_EQ(bench.Annotations().size(), 1);
}

// The preview merged into the page draws the lines alone: a measured
// polyline is left for the page to draw, labels and all, while a plain one
// is not drawn twice.
TEST_F(MultiLineTest, AMeasuredPolylineIsDrawnByThePageAPlainOneByItsMergedPreview)
{
    // Each pass builds a new bench, so the ignored ids and the layer at index 0 belong to that
    // pass alone.
    for (const bool measured : {false, true}) {
        SCOPED_TRACE(measured);
        ToolBench bench;
        auto tool = MakeMultiLineTool<PolyLineTool>(bench, Record(KvPdfToolType::ShapePolyLine));
        tool->SetMeasureTotalLength(measured);
        tool->SetMeasureSegmentLengths(measured);
        PressAll(bench, *tool, {Point2D(100, 100), Point2D(200, 100), Point2D(200, 150), Point2D(202, 151)});
        // Waits for both the record and the end of the layer, because the checks below read the
        // merge count and the ignored ids as well as the record.
        ASSERT_TRUE(bench.RunUntil(
            [&] { return bench.Annotations().size() == 1 && bench.Page()->layers.at(0)->finished; }));
        auto polyline = std::dynamic_pointer_cast<DataPolyLine>(bench.LastRecord());
        ASSERT_TRUE(polyline);
        // The merge happens in both cases. What differs is whether the record's id is put on the
        // page's ignored list.
        EXPECT_EQ(bench.Page()->layers.at(0)->merges, 1);
        if (measured) {
            EXPECT_TRUE(bench.Page()->Ignored().empty());
            // Three vertices make two segments. With segment lengths and total length both
            // switched on, the appearance holds three texts.
            EXPECT_EQ(polyline->Appearance()->Text().size(), 3);
            EXPECT_FALSE(polyline->Contents().isEmpty()) << "the total is the measure's text";
        } else {
            EXPECT_EQ(bench.Page()->Ignored(), std::vector<QString>{polyline->Id()});
            EXPECT_TRUE(polyline->Appearance()->Text().isEmpty());
        }
    }
}

// The end of one bench once stopped the process's clock, so the delayed
// selection of every later test's shape never came.
TEST_F(MultiLineTest, ANewShapeIsStillSelectedOnceAnEarlierBenchHasEnded)
{
    {
        // The inner scope ends this bench before the next one is built; the order is the point of
        // the test.
        ToolBench earlier;
    }
    ToolBench bench;
    auto tool = MakeMultiLineTool<PolyLineTool>(bench, Record(KvPdfToolType::ShapePolyLine));
    PressAll(bench, *tool, {Point2D(100, 100), Point2D(200, 150), Point2D(205, 152)});
    ASSERT_FALSE(tool->IsInProgress());
    EXPECT_TRUE(bench.RunUntil([&] { return bench.selection->selected.size() == 1; }));
}

// Closing needs two segments, so a press near the start after only one segment is taken as another
// vertex.
TEST_F(MultiLineTest, APolygonNeedsTwoSegmentsBeforeItsStartVertexClosesIt)
{
    ToolBench bench;
    Style style;
    style.fill = ColorComponents(0xFF00FF00u);
    auto tool = MakeMultiLineTool<PolygonTool>(bench, Record(KvPdfToolType::ShapePolygon, style));
    Completions completions(*tool);
    // (101, 101) is about 1.4 units from the start, but only one segment exists, so it is kept as
    // the third vertex and nothing completes.
    PressAll(bench, *tool, {Point2D(100, 100), Point2D(200, 100), Point2D(101, 101)});
    EXPECT_EQ(tool->Vertices().size(), 3u);
    EXPECT_EQ(completions.count, 0);
    // (150, 200) is the fourth vertex. (99, 100), one unit from the start, now closes the polygon
    // and is not stored, leaving the four points checked below.
    PressAll(bench, *tool, {Point2D(150, 200), Point2D(99, 100)});
    EXPECT_EQ(completions.count, 1);
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Annotations().size() == 1; }));
    auto polygon = std::dynamic_pointer_cast<DataPolygon>(bench.LastRecord());
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->Shape().Points().size(), 4u);
    EXPECT_FALSE(polygon->IsCloudy());
    EXPECT_EQ(polygon->FillColor(), ColorComponents(0xFF00FF00u));
    bench.RunUntil([&] { return bench.Page()->layers.at(0)->finished; });
    EXPECT_TRUE(bench.Page()->layers.at(0)->blendModeOverride);
    bench.Screenshot(QStringLiteral("polygon"));
}

// One row of the self-crossing table: the presses to make and the state the tool should be in
// after the last of them.
struct SimpleCase
{
    const char* name;
    std::vector<Point2D> presses;
    // Compared only when the shape stays open, so a row that finishes can leave it at 0.
    size_t vertices;
    bool finished;
};

// Runs each SimpleCase as its own test. It does not derive from MultiLineTest, so PressAll is not
// available and the test loops over the presses itself.
class IsSimpleTest : public ::testing::TestWithParam<SimpleCase>
{
};

TEST_P(IsSimpleTest, ASimplePolygonNeverCrossesItself)
{
    ToolBench bench;
    auto tool = MakeMultiLineTool<PolygonTool>(bench, Record(KvPdfToolType::ShapePolygon));
    // Set before the first press so that the rule applies to every edge of the shape.
    tool->SetIsSimple(true);
    Completions completions(*tool);
    for (const auto& point : GetParam().presses)
        bench.Press(*tool, point);
    EXPECT_EQ(completions.count, GetParam().finished ? 1 : 0);
    if (!GetParam().finished) {
        EXPECT_EQ(tool->Vertices().size(), GetParam().vertices);
    }
}

// In "crossing", the edge from (300, 300) to (200, 50) meets y = 100 at x = 220, on the first
// edge, so three vertices remain. In "closingEdge", the line from (350, 250) back to (200, 200)
// meets x = 300 at about y = 233, on the second edge, so seven of the eight presses are kept. The
// lambda uses the row's name as the test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsSimpleTest,
    ::testing::Values(
        // The fourth edge would cross the first: ignored.
        SimpleCase{"crossing", {{100, 100}, {300, 100}, {300, 300}, {200, 50}}, 3, false},
        // Back along the previous edge's end only: allowed.
        SimpleCase{"touchingLast", {{100, 100}, {300, 100}, {300, 300}, {320, 200}}, 4, false},
        // A spiral round the start: its closing edge would cross the second
        // edge, so the finishing press is ignored.
        SimpleCase{"closingEdge",
                   {{200, 200}, {300, 200}, {300, 300}, {100, 300}, {100, 100}, {350, 100}, {350, 250}, {200, 200}},
                   7,
                   false},
        SimpleCase{"closes", {{100, 100}, {300, 100}, {300, 300}, {100, 100}}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The press at 30 degrees lies 7.5 degrees from 22.5 and 15 from 45, so it turns to 22.5. The
// length of 100 is kept, which puts the vertex near (192.39, 138.27).
TEST_F(MultiLineTest, TheConstrainModifierTurnsEachEdgeToTwentyTwoAndAHalfDegreeSteps)
{
    ToolBench bench;
    auto tool = MakeMultiLineTool<PolyLineTool>(bench, Record(KvPdfToolType::ShapePolyLine));
    const double a = 30 * std::numbers::pi / 180;
    bench.Press(*tool, Point2D(100, 100));
    bench.Press(*tool, Point2D(100 + 100 * std::cos(a), 100 + 100 * std::sin(a)), Mouse(Qt::ShiftModifier));
    ASSERT_EQ(tool->Vertices().size(), 2u);
    const auto edge = tool->Vertices()[1] - tool->Vertices()[0];
    EXPECT_NEAR(std::atan2(edge.Y(), edge.X()) * 180 / std::numbers::pi, 22.5, 1e-6);
    EXPECT_NEAR(std::hypot(edge.X(), edge.Y()), 100, 1e-6);
    // The polyline is still open with two vertices, so it is cancelled before the bench ends.
    tool->Cancel();
}

TEST_F(MultiLineTest, TouchHoverShowsNoRubberBandPenAndMouseDo)
{
    ToolBench bench;
    bench.touchEnabled = true;
    auto tool = MakeMultiLineTool<PolygonTool>(bench, Record(KvPdfToolType::ShapePolygon));
    bench.Press(*tool, Point2D(100, 100), Touch());
    // The touch press above did start a shape, so the false result is about hovering and not about
    // a missing shape. The mouse then moves to the same point to show that only the pointer type
    // matters.
    EXPECT_FALSE(bench.Move(*tool, Point2D(150, 150), Touch()));
    EXPECT_FALSE(tool->RubberBandEnd());
    EXPECT_TRUE(bench.Move(*tool, Point2D(150, 150), Mouse()));
    // An assertion, because the next line dereferences the optional.
    ASSERT_TRUE(tool->RubberBandEnd());
    EXPECT_EQ(*tool->RubberBandEnd(), Point2D(150, 150));
    // Goes to a new point, so that a value left over from the mouse move cannot pass the check.
    EXPECT_TRUE(bench.Move(*tool, Point2D(160, 120), Pen()));
    EXPECT_EQ(*tool->RubberBandEnd(), Point2D(160, 120));
    tool->Cancel();
}

TEST_F(MultiLineTest, APensEraserEndCancelsTheShapeAndRemovesItsHandles)
{
    ToolBench bench;
    auto tool = MakeMultiLineTool<PolygonTool>(bench, Record(KvPdfToolType::ShapePolygon));
    bench.Press(*tool, Point2D(100, 100), Pen());
    bench.Press(*tool, Point2D(200, 100), Pen());
    ASSERT_EQ(tool->VisualVertices().size(), 2u);
    const auto handles = bench.Page()->layers.at(0)->handles;
    // The second flag of Pen selects the eraser end. The press counts as handled although it adds
    // no vertex, and it must not start an eraser as well: cancelling uses it up.
    EXPECT_TRUE(bench.Press(*tool, Point2D(150, 150), Pen(false, true)));
    EXPECT_FALSE(tool->IsInProgress());
    EXPECT_TRUE(tool->VisualVertices().empty());
    EXPECT_TRUE(bench.Page()->layers.at(0)->finished);
    EXPECT_TRUE(bench.erasers.empty());
    EXPECT_FALSE(bench.selection->multiLineInProgress);
    EXPECT_EQ(bench.RecordCount(), 0u);

    // With no shape, the eraser end erases, restricted to polygons.
    EXPECT_TRUE(bench.Press(*tool, Point2D(150, 150), Pen(false, true)));
    ASSERT_EQ(bench.erasers.size(), 1u);
    // The eraser holds its target type as an int, hence the cast.
    EXPECT_EQ(bench.erasers[0]->targetType, static_cast<int>(AnnotationType::Polygon));
}

// When storing the shape fails, the preview must not be merged, the page must draw itself again,
// and the tool must stay usable.
TEST_F(MultiLineTest, AThrowingEditorLeavesNoMarkAndIsLoggedUnderSubmit)
{
    // Attached before anything runs, so that the error logged during the submit is caught.
    auto sink = AttachSink();
    ToolBench bench;
    bench.editorMode = Kestrova::Testing::Tools::EditorMode::Throws;
    auto tool = MakeMultiLineTool<PolyLineTool>(bench, Record(KvPdfToolType::ShapePolyLine));
    PressAll(bench, *tool, {Point2D(100, 100), Point2D(200, 100), Point2D(201, 101)});
    // The submit exists as soon as the last press returns, but its failure shows up later. The end
    // of the layer is the sign that the failure has been dealt with.
    ASSERT_TRUE(tool->LastSubmit());
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Page()->layers.at(0)->finished; }));
    const auto& layer = bench.Page()->layers.at(0);
    EXPECT_EQ(layer->merges, 0);
    EXPECT_EQ(bench.Annotations().size(), 0);
    // One id is taken off the ignored list and the page is invalidated once, so the page does not
    // go on leaving out a record whose preview was never merged.
    EXPECT_EQ(bench.Page()->Unignored().size(), 1u);
    EXPECT_EQ(bench.Page()->InvalidatedCount(), 1u);
    EXPECT_TRUE(bench.selection->selected.empty());
    // Looks for one matching error among the entries, so other log lines do not disturb the test.
    EXPECT_TRUE(std::any_of(sink->Entries.begin(), sink->Entries.end(),
                            [](const auto& e) { return e.IsError && e.OtherInfo == QStringLiteral("SubmitAsync"); }));
    // The tool takes the next shape.
    EXPECT_TRUE(bench.Press(*tool, Point2D(300, 300)));
    EXPECT_TRUE(tool->IsInProgress());
    tool->Cancel();
}

// The record is kept in a variable because changes made to it in mid-shape must reach the preview
// without any pointer event.
TEST_F(MultiLineTest, ThePolygonsPreviewFollowsThicknessAndOpacityChanges)
{
    ToolBench bench;
    auto record = Record(KvPdfToolType::ShapePolygon);
    auto tool = MakeMultiLineTool<PolygonTool>(bench, record);
    PressAll(bench, *tool, {Point2D(100, 100), Point2D(200, 100)});
    const auto& layer = bench.Page()->layers.at(0);
    // Reads the last element anew on each call, since a change can replace the layer's elements.
    // The cast relies on the last element being a Path2D.
    auto lastPath = [&] { return std::static_pointer_cast<Path2D>(layer->elements.back()); };
    record->SetThickness(Shared::Types::Numerics::UFloat(6.0f));
    EXPECT_FLOAT_EQ(lastPath()->StrokeThickness(), 6.0f);
    record->SetOpacity(Shared::Types::Numerics::ProportionF(0.5f));
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(lastPath()->Stroke().Alpha(), 128);
    tool->Cancel();
    // Followed no longer once cancelled.
    const int updates = layer->updates;
    record->SetThickness(Shared::Types::Numerics::UFloat(2.0f));
    EXPECT_EQ(layer->updates, updates);
}

TEST_F(MultiLineTest, ACloudPolygonPreviewsAsACloudAndSnapsItsRubberBandOntoTheStart)
{
    ToolBench bench;
    auto tool = MakeMultiLineTool<CloudToolPolygon>(bench, Record(KvPdfToolType::ShapeRectangleCloud));
    PressAll(bench, *tool, {Point2D(100, 100), Point2D(300, 100), Point2D(300, 300)});
    bench.Move(*tool, Point2D(103, 102));
    ASSERT_TRUE(tool->RubberBandEnd());
    EXPECT_EQ(*tool->RubberBandEnd(), Point2D(100, 100));
    const auto& layer = bench.Page()->layers.at(0);
    ASSERT_EQ(layer->elements.size(), 1);
    // The vertices span exactly 200 units in x. Bounds wider than that show that the cloud's
    // outline, which reaches past the vertices, is included.
    EXPECT_GT(layer->bounds.MaxX() - layer->bounds.MinX(), 200);
    // The cloud tool keeps the selection when it starts.
    EXPECT_EQ(bench.selection->clears, 0);
    bench.Press(*tool, Point2D(100, 100));
    ASSERT_TRUE(bench.RunUntil([&] { return bench.Annotations().size() == 1; }));
    auto polygon = std::dynamic_pointer_cast<DataPolygon>(bench.LastRecord());
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(polygon->IsCloudy());
}

// A shape belongs to the page of its first press. Whether that page is rendered at the moment does
// not matter, but a press on the other page returns false and adds no vertex.
TEST_F(MultiLineTest, APressOnAnotherPageIsRefusedAndOneOnAPageBeingDrawnAgainCounts)
{
    ToolBench bench({BenchPageSize{}, BenchPageSize{}}, 0.5);
    auto tool = MakeMultiLineTool<PolygonTool>(bench, Record(KvPdfToolType::ShapePolygon));
    bench.Page(0)->rendered = false;
    EXPECT_TRUE(bench.Press(*tool, Point2D(100, 100), Mouse(), 0)) << "a page being drawn still starts a shape";
    EXPECT_FALSE(bench.Press(*tool, Point2D(200, 100), Mouse(), 1)) << "another page";
    EXPECT_EQ(tool->Vertices().size(), 1u);
    EXPECT_TRUE(bench.Press(*tool, Point2D(200, 100), Mouse(), 0)) << "nor is a tap on it dropped";
    bench.Page(0)->rendered = true;
    EXPECT_EQ(tool->Vertices().size(), 2u);
    // Handles keep their size on screen: 20 / scale page units.
    EXPECT_DOUBLE_EQ(tool->VertexDiameter(), 40);
    tool->Cancel();
}

// Repaints only the regions a hover move invalidated over the picture
// before it; the result must be the full picture after the move.
template <typename Tool>
void ExpectHoverRepaintEqualsFullRender(KvPdfToolType type, const std::vector<Point2D>& vertices, Point2D from,
                                        Point2D to)
{
    SCOPED_TRACE(QStringLiteral("%1 vertices, %2,%3 to %4,%5")
                     .arg(vertices.size())
                     .arg(from.X())
                     .arg(from.Y())
                     .arg(to.X())
                     .arg(to.Y())
                     .toStdString());
    ToolBench bench;
    Style style;
    style.fill = ColorComponents(0xFF30C060u);
    style.fillOpacity = 0.6f;
    style.thickness = 3;
    auto tool = MakeMultiLineTool<Tool>(bench, Record(type, style));
    for (const auto& p : vertices)
        bench.Press(*tool, p);
    // Read after the presses, because the layer comes into being with the shape.
    const auto& layer = bench.Page()->layers.at(0);
    bench.Move(*tool, from);
    // The picture must be taken before the second move: it stands for what is on screen when the
    // repaint begins.
    QImage picture = layer->Render();
    bench.Move(*tool, to);
    // A whole invalidation leaves no regions: then the whole layer.
    std::vector<Rectangle2D> regions = layer->invalidatedRegions;
    if (!layer->invalidatedRegion)
        regions = {Rectangle2D(0, 0, 612, 792)};
    // Built after the second move, so it paints the new elements over the old picture.
    const Kestrova::Testing::Tools::ElementPainter elements(layer->elements);
    for (const auto& r : regions) {
        QPainter painter(&picture);
        // Regions are in page units and the image is in pixels. The clip is set in pixels before
        // the page transform is applied to the painter; the other order would map it twice.
        const QRectF region = bench.Page()->PageToItem().mapRect(
            QRectF(r.MinX(), r.MinY(), r.MaxX() - r.MinX(), r.MaxY() - r.MinY()));
        painter.setClipRect(region);
        // Source mode replaces the pixels with transparent ones. Under SourceOver a transparent
        // fill changes nothing, and the fill of opacity 0.6 would then build up over its old self.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(region, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(bench.Page()->PageToItem(), true);
        elements.Paint(painter, false, true);
    }
    const QImage full = layer->Render();
    int different = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            const QRgb a = picture.pixel(x, y);
            const QRgb b = full.pixel(x, y);
            // Allows a difference of 2 per channel for rounding: alpha 153 against 155 passes, 153
            // against 156 counts as different. Green is the strongest channel of the fill set
            // above.
            if (std::abs(qAlpha(a) - qAlpha(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2)
                ++different;
        }
    EXPECT_EQ(different, 0);
    tool->Cancel();
}

// A region that is too small leaves stale pixels behind, which the comparison counts. The short
// moves test the thin band along the two rubber band edges, for the plain and for the cloud
// outline.
TEST_F(MultiLineTest, AHoverRepaintOfTheInvalidatedRegionEqualsAFullRebuild)
{
    const std::vector<Point2D> square{Point2D(100, 100), Point2D(400, 120), Point2D(420, 400), Point2D(150, 450)};
    ExpectHoverRepaintEqualsFullRender<PolygonTool>(KvPdfToolType::ShapePolygon, square, Point2D(60, 300),
                                                    Point2D(90, 250));
    ExpectHoverRepaintEqualsFullRender<CloudToolPolygon>(KvPdfToolType::ShapeRectangleCloud, square,
                                                         Point2D(60, 300), Point2D(90, 250));
    // A jump: the fill between the old and the new band.
    ExpectHoverRepaintEqualsFullRender<PolygonTool>(KvPdfToolType::ShapePolygon, square, Point2D(560, 700),
                                                    Point2D(20, 600));
    ExpectHoverRepaintEqualsFullRender<CloudToolPolygon>(KvPdfToolType::ShapeRectangleCloud, square,
                                                         Point2D(560, 700), Point2D(300, 40));
}

// Builds a zigzag from (0, 0): three vertices add (50, 20) and (100, 0), and a count of 1 adds
// nothing. The elements are copied into a vector so that callers can take the last one.
std::vector<ElementPtr> Drawables(LinePattern pattern, std::optional<Point2D> hover = std::nullopt, int vertices = 3)
{
    PolygonPolylinePreviewManager manager(Point2D(0, 0), std::nullopt, pattern);
    for (int i = 1; i < vertices; ++i)
        manager.AddPoint(Point2D(50.0 * i, 20.0 * (i % 2)));
    auto [elements, bounds] = manager.GetDrawables(hover, 2.0f, ColorComponents(0xFF000000u), ColorComponents(0u));
    return {elements.begin(), elements.end()};
}

struct PatternCase
{
    LinePattern pattern;
    // True when the plain path is still added after the pattern's marks, which makes it the last
    // element.
    bool plainPathIncluded;
};

class PreviewPatternTest : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(PreviewPatternTest, ThePlainPathFollowsThePatternMarksUnlessThePatternReplacesIt)
{
    // No ToolBench exists here, so the test installs the geometry service itself before it builds
    // a manager.
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    const auto elements = Drawables(GetParam().pattern);
    ASSERT_FALSE(elements.empty());
    const auto last = std::static_pointer_cast<Path2D>(elements.back());
    // The plain path is recognised by its Overlay blend mode; a last element with another mode
    // belongs to the pattern.
    const bool plain = last->BlendMode() == Shared::Types::Geometry::Enumerations::BlendMode2D::Overlay;
    EXPECT_EQ(plain, GetParam().plainPathIncluded);
}

// Open or closed does not decide the result: DiamondClosed keeps the plain path, while
// CircleMiddleClosed replaces it.
INSTANTIATE_TEST_SUITE_P(Patterns, PreviewPatternTest,
                         ::testing::Values(PatternCase{LinePattern::None, true},
                                           PatternCase{LinePattern::CircleMiddleOpen, false},
                                           PatternCase{LinePattern::CircleMiddleClosed, false},
                                           PatternCase{LinePattern::RectangleCenterOpen, false},
                                           PatternCase{LinePattern::DiamondOpen, false},
                                           PatternCase{LinePattern::DiamondClosed, true}));

// The manager is asked twice with different hover points. Its own figure must keep the single
// added segment, and the second result must show no trace of the first.
TEST(PreviewManagerTest, TheHoverPointIsDrawnButNeverKept)
{
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    PolygonPolylinePreviewManager manager(Point2D(0, 0), std::nullopt, LinePattern::None);
    manager.AddPoint(Point2D(100, 0));
    auto [first, firstBounds] =
        manager.GetDrawables(Point2D(100, 300), 2.0f, ColorComponents(0xFF000000u), ColorComponents(0u));
    EXPECT_EQ(manager.Figure().Segments().size(), 1u);
    auto [second, secondBounds] =
        manager.GetDrawables(Point2D(-50, 10), 2.0f, ColorComponents(0xFF000000u), ColorComponents(0u));
    EXPECT_EQ(manager.Figure().Segments().size(), 1u);
    // The hover point's flat end, grown by the outline's own stroke.
    EXPECT_NEAR(firstBounds.MaxY(), 301, 1e-6);
    // The last edge runs from (100, 0) to (-50, 10), with a unit direction of about (-0.998,
    // 0.067). The half width and the outline's stroke each add 0.067 sideways and the stroke adds
    // 0.998 along the edge: -50 - 0.998 - 0.133 = -51.13.
    EXPECT_NEAR(secondBounds.MinX(), -51.13, 0.01);
    // The first hover was at y = 300, so a small maximum shows that the bounds were worked out
    // afresh.
    EXPECT_LT(secondBounds.MaxY(), 20);
    const auto path = std::static_pointer_cast<Path2D>(second.back());
    ASSERT_EQ(path->Data()->Figures().size(), 1u);
    // The kept segment plus the one to the hover point.
    EXPECT_EQ(path->Data()->Figures()[0]->Segments().size(), 2u);
}

// Bounds that leave out the miter would cut off the tip when only that area is repainted. The real
// outline from Qt's stroker serves as the measure.
TEST(PreviewManagerTest, TheBoundsHoldASharpCornersMiterAsThePreviewDrawsIt)
{
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    PolygonPolylinePreviewManager manager(Point2D(0, 0), std::nullopt, LinePattern::None);
    manager.AddPoint(Point2D(100, 0));
    auto [elements, bounds] =
        manager.GetDrawables(Point2D(0, 20), 4.0f, ColorComponents(0xFF000000u), ColorComponents(0u));
    const auto path = std::static_pointer_cast<Path2D>(elements.back());
    // Made from the path's own stroke style, so join and miter limit match the preview. The width
    // set below equals the thickness of 4 given to GetDrawables.
    QPen pen = Shared::Canvas::Extensions::UIExtensions::GetCanvasStrokeStyle(*path);
    QPainterPathStroker stroker(pen);
    stroker.setWidth(4);
    const QRectF drawn = stroker.createStroke(
        Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*path->Data())).boundingRect();
    // The corner at (100, 0) turns back by about 169 degrees: its miter
    // runs far past the half width.
    ASSERT_GT(drawn.right(), 110);
    // The bounds may be larger than the drawn outline but not smaller, so each side is compared in
    // one direction only, with a little room for rounding.
    EXPECT_GE(bounds.MaxX(), drawn.right() - 1e-6);
    EXPECT_LE(bounds.MinX(), drawn.left() + 1e-6);
    EXPECT_LE(bounds.MinY(), drawn.top() + 1e-6);
    EXPECT_GE(bounds.MaxY(), drawn.bottom() - 1e-6);
}

// With a vertex count of 1 the helper adds no point, so the figure has a start and no segments.
// The assertion on emptiness must come before back(), which is undefined on an empty vector.
TEST(PreviewManagerTest, AnEmptyFigurePassesTheStartPointAloneAndStillAppendsThePath)
{
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    const auto elements = Drawables(LinePattern::None, std::nullopt, 1);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(std::static_pointer_cast<Path2D>(elements.back())->BlendMode(),
              Shared::Types::Geometry::Enumerations::BlendMode2D::Overlay);
}

} // namespace

} // namespace multi_line_tools_test
} // namespace Kestrova::Controls::Testing
