/*
 * Checks the drawing tools for rectangles, ellipses, lines, arrows and clouds, and the calibration
 * line, by sending them pointer events on a test bench. An accepted press opens a preview layer,
 * moves update it and a release starts an asynchronous completion, so tests wait for the
 * completion count before they read the last record. The gesture tests use a probe whose
 * completion can be held back, fail or give false, to see how the shared base handles repeated
 * presses and second pointers. The calibration tests end in a fake dialog, not in a new record.
 */
#include "ToolTestSupport.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/CalibrationTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeTools.h"

#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <numbers>

namespace Kestrova::Controls::Testing {
namespace shape_tools_test {

namespace {

using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Data::DataEllipse;
using Shared::Document::Data::DataLine;
using Shared::Document::Data::DataRectangle;
using Shared::Document::PageRotation;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Rectangle2D;
using LineEndStyle = KvPdfTool::LineEndStyle;

// Gives null when the record is null or of another type, so callers test the result before they
// use it.
template <typename T>
std::shared_ptr<T> As(const std::shared_ptr<Shared::Document::Data::DataMarkupBase>& record)
{
    return std::dynamic_pointer_cast<T>(record);
}

// Uses EXPECT for the four edges, so a wrong edge doesn't hide the others; the tolerance leaves
// room for floating-point rounding.
void ExpectBox(const Rectangle2D& box, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(box.MinX(), x1, 1e-6);
    EXPECT_NEAR(box.MinY(), y1, 1e-6);
    EXPECT_NEAR(box.MaxX(), x2, 1e-6);
    EXPECT_NEAR(box.MaxY(), y2, 1e-6);
}

// Waits for the gesture's completion (the add runs on the pool).
bool Completed(ToolBench& bench, const Completions& completions, int count = 1)
{
    // Asks for at least the count because a Completions keeps counting: a test that draws twice
    // with one tool waits for 2 the second time.
    return bench.RunUntil([&] { return completions.count >= count; });
}

// One page rotation and the box, in page units, that a tap at (100, 500) must produce on such a
// page.
struct TapCase
{
    PageRotation rotation;
    Rectangle2D expected;
};

class RectangleTapTest : public ::testing::TestWithParam<TapCase>
{
};

TEST_P(RectangleTapTest, ATapMakesADefaultSizeRectangleByThePagesRotationThatUndoesAndRedoes)
{
    ToolBench bench({BenchPageSize{612, 792, GetParam().rotation}});
    auto tool = MakeTool<RectangleTool>(bench, Record(KvPdfToolType::ShapeRectangle));
    Completions completions(*tool);

    // A press and a release at the same point, with no move between them, are enough for the tool
    // to create the default shape; bench.Tap is not involved.
    ASSERT_TRUE(bench.Press(*tool, Point2D(100, 500)));
    bench.Release(*tool, Point2D(100, 500));
    ASSERT_TRUE(Completed(bench, completions));

    auto rectangle = As<DataRectangle>(bench.LastRecord());
    ASSERT_TRUE(rectangle);
    const auto& e = GetParam().expected;
    ExpectBox(rectangle->Bounds(), e.MinX(), e.MinY(), e.MaxX(), e.MaxY());
    EXPECT_EQ(rectangle->Page(), bench.Page()->DocumentPage());
    ASSERT_TRUE(rectangle->Appearance());
    // A record without paths would exist but show nothing, so the appearance is checked for
    // content as well.
    EXPECT_FALSE(rectangle->Appearance()->Paths().isEmpty());
    ASSERT_EQ(bench.Annotations().size(), 1);
    EXPECT_EQ(bench.Page()->Ignored(), std::vector<QString>{rectangle->Id()});
    // One merge and a finished layer show that the preview was handed over once and not left open.
    EXPECT_EQ(bench.Page()->layers.at(0)->merges, 1);
    EXPECT_TRUE(bench.Page()->layers.at(0)->finished);

    // The add must be a single step on the undo stack: one Undo takes the count from 1 to 0 and
    // one Redo brings it back.
    ASSERT_TRUE(bench.CanUndo());
    bench.Undo();
    EXPECT_EQ(bench.Annotations().size(), 0);
    bench.Redo();
    EXPECT_EQ(bench.Annotations().size(), 1);
    bench.Screenshot(QStringLiteral("rectangle-tap"));
}

// The box is 100 by 100 in both cases and starts at x = 100, but the pressed y of 500 is its upper
// limit on the unrotated page (400 to 500) and its lower limit on the turned one (500 to 600). The
// corner under the pointer thus depends on the page's rotation and is not fixed in page axes.
INSTANTIATE_TEST_SUITE_P(Rotations, RectangleTapTest,
                         ::testing::Values(TapCase{PageRotation::None, Rectangle2D(100, 400, 200, 500)},
                                           TapCase{PageRotation::Clockwise90, Rectangle2D(100, 500, 200, 600)}));

TEST(ShapeToolsTest, ADragGivesARectangleInTheRecordsStyle)
{
    ToolBench bench;
    Style style;
    style.thickness = 3;
    style.fill = ColorComponents(0xFF10E020u);
    // The opacity ends up in the alpha byte of the fill: 0.5 * 255 = 127.5, rounded to 128 or
    // 0x80, turns 0xFF10E020 into the 0x8010E020 expected below.
    style.fillOpacity = 0.5f;
    auto tool = MakeTool<RectangleTool>(bench, Record(KvPdfToolType::ShapeRectangle, style));
    Completions completions(*tool);

    bench.Drag(*tool, Point2D(50, 60), Point2D(250, 160));
    ASSERT_TRUE(Completed(bench, completions));

    auto rectangle = As<DataRectangle>(bench.LastRecord());
    ASSERT_TRUE(rectangle);
    ExpectBox(rectangle->Bounds(), 50, 60, 250, 160);
    EXPECT_FLOAT_EQ(rectangle->StrokeThickness(), 3.0f);
    // The test sets no stroke colour, so this is the default from the test support; the fill's
    // opacity must leave its alpha at 0xFF.
    EXPECT_EQ(rectangle->StrokeColor(), ColorComponents(0xFF2040C0u));
    EXPECT_EQ(rectangle->FillColor(), ColorComponents(0x8010E020u));
    // The preview was the record's own appearance.
    const auto& layer = bench.Page()->layers.at(0);
    EXPECT_EQ(layer->elements.size(), rectangle->Appearance()->Paths().size());
    EXPECT_GE(layer->updates, 1);
}

TEST(ShapeToolsTest, TheCloudRectangleNeedsTenUnitsAndMakesNothingOnATap)
{
    ToolBench bench;
    auto cloud = MakeTool<CloudToolRectangle>(bench, Record(KvPdfToolType::ShapeRectangleCloud));
    // Both tools share one bench, so the same small drag can be tried on each and a difference
    // comes from the tools alone.
    auto rectangle = MakeTool<RectangleTool>(bench, Record(KvPdfToolType::ShapeRectangle));
    Completions cloudDone(*cloud);
    Completions rectangleDone(*rectangle);
    EXPECT_EQ(cloud->MinimumSize(), 10);
    EXPECT_FALSE(cloud->IsCreateOnTapEnabled());

    bench.Press(*cloud, Point2D(100, 100));
    bench.Release(*cloud, Point2D(100, 100));
    // 6 by 7 units stays under the minimum of 10 in both directions, so this drag has to end like
    // the tap before it, with no completion and no record.
    bench.Drag(*cloud, Point2D(100, 100), Point2D(106, 107));
    // There is no completion to wait for, so events run for a while to give an unwanted one the
    // chance to show up.
    bench.RunEvents(50);
    EXPECT_EQ(cloudDone.count, 0);
    EXPECT_EQ(bench.RecordCount(), 0u);
    // Runs before the rectangle tool has drawn, so these layers belong to the cloud's two refused
    // gestures. They are finished but not merged: the gesture was closed and nothing of it was
    // kept.
    for (const auto& layer : bench.Page()->layers) {
        EXPECT_EQ(layer->updates, 0);
        EXPECT_TRUE(layer->finished);
        EXPECT_EQ(layer->merges, 0);
    }

    // The plain rectangle accepts the very drag that the cloud refused, so the limit of 10 belongs
    // to the cloud tool.
    bench.Drag(*rectangle, Point2D(100, 100), Point2D(106, 107));
    ASSERT_TRUE(Completed(bench, rectangleDone));

    bench.Drag(*cloud, Point2D(100, 100), Point2D(200, 180));
    ASSERT_TRUE(Completed(bench, cloudDone));
    auto record = As<DataRectangle>(bench.LastRecord());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->IsCloudy());
    EXPECT_EQ(record->Page(), bench.Page()->DocumentPage());
}

// One drag from (100, 100) to end, made with the given pointer; check receives the record it left
// and states what the constraint did to it.
struct ConstraintCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    KvPdfToolType type;
    PointerSpec pointer;
    Point2D end;
    std::function<void(const std::shared_ptr<Shared::Document::Data::DataMarkupBase>&)> check;
};

class ShapeConstraintTest : public ::testing::TestWithParam<ConstraintCase>
{
};

TEST_P(ShapeConstraintTest, TheConstrainModifierSquaresCirclesAndTurnsLines)
{
    ToolBench bench;
    // Needed for touchNever, the one case that draws by touch.
    bench.touchEnabled = true;
    const auto& c = GetParam();
    // Held as the common base because the case decides the tool; a type other than rectangle or
    // ellipse gets a line tool.
    std::shared_ptr<ToolShapeBase> tool;
    if (c.type == KvPdfToolType::ShapeRectangle)
        tool = MakeTool<RectangleTool>(bench, Record(c.type));
    else if (c.type == KvPdfToolType::ShapeEllipse)
        tool = MakeTool<EllipseTool>(bench, Record(c.type));
    else
        tool = MakeTool<LineTool>(bench, Record(c.type));
    Completions completions(*tool);
    bench.Drag(*tool, Point2D(100, 100), c.end, c.pointer);
    ASSERT_TRUE(Completed(bench, completions));
    // An ASSERT inside a check leaves just the lambda and not this test, so the check has to stay
    // the last step.
    c.check(bench.LastRecord());
}

double LineDegrees(const std::shared_ptr<Shared::Document::Data::DataMarkupBase>& record)
{
    auto line = As<DataLine>(record);
    // -1000 lies far outside the angles compared here, so a record that is not a line fails the
    // comparison and no null pointer is read.
    return line ? line->Line().Angle().Degrees() : -1000;
}

// The line cases end 100 units from the start at 37 degrees. With Shift the line turns to 30, the
// nearest multiple of 15 (7 away, against 8 for 45), while the touch drag keeps its 37. The
// function at the end names the instances after the cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeConstraintTest,
    ::testing::Values(
        ConstraintCase{"square", KvPdfToolType::ShapeRectangle, Mouse(Qt::ShiftModifier), Point2D(300, 160),
                       [](const auto& r) {
                           // The drag spans 200 by 60 and the square takes the shorter side, so
                           // both sides become 60.
                           const auto b = r->Bounds();
                           EXPECT_NEAR(b.MaxX() - b.MinX(), 60, 1e-6);
                           EXPECT_NEAR(b.MaxY() - b.MinY(), 60, 1e-6);
                       }},
        ConstraintCase{"circle", KvPdfToolType::ShapeEllipse, Pen(true), Point2D(180, 300),
                       [](const auto& r) {
                           // The drag spans 80 by 200, and the pen's flag asks for the constraint
                           // in place of Shift. The check wants equal sides and leaves open which
                           // length was taken.
                           auto ellipse = As<DataEllipse>(r);
                           ASSERT_TRUE(ellipse);
                           const auto b = ellipse->Bounds();
                           EXPECT_NEAR(b.MaxX() - b.MinX(), b.MaxY() - b.MinY(), 1e-6);
                       }},
        ConstraintCase{"line15", KvPdfToolType::ShapeLine, Mouse(Qt::ShiftModifier),
                       Point2D(100 + 100 * std::cos(37 * std::numbers::pi / 180),
                               100 + 100 * std::sin(37 * std::numbers::pi / 180)),
                       [](const auto& r) { EXPECT_NEAR(LineDegrees(r), 30, 1e-4); }},
        ConstraintCase{"touchNever", KvPdfToolType::ShapeLine, Touch(),
                       Point2D(100 + 100 * std::cos(37 * std::numbers::pi / 180),
                               100 + 100 * std::sin(37 * std::numbers::pi / 180)),
                       [](const auto& r) { EXPECT_NEAR(LineDegrees(r), 37, 1e-3); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeToolsTest, TheArrowIgnoresTheRecordsLineEnds)
{
    ToolBench bench;
    Style style;
    // Both ends get a style the arrow must not use, so None and ArrowOpen below can't have come
    // from the record.
    style.start = LineEndStyle::Circle;
    style.end = LineEndStyle::Square;
    auto tool = MakeTool<LineTool>(bench, Record(KvPdfToolType::ShapeArrow, style));
    // The arrow is requested on the tool itself, as this is the same LineTool class that draws
    // plain lines.
    tool->SetIsForcedArrow(true);
    Completions completions(*tool);
    bench.Drag(*tool, Point2D(100, 100), Point2D(300, 200));
    ASSERT_TRUE(Completed(bench, completions));
    auto line = As<DataLine>(bench.LastRecord());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->StartStyle(), LineEndStyle::None);
    EXPECT_EQ(line->EndStyle(), LineEndStyle::ArrowOpen);
    // Forcing the arrow leaves the geometry alone: the line still runs from the press to the
    // release point.
    EXPECT_EQ(line->Line(), Line2D(100, 100, 300, 200));
}

TEST(ShapeToolsTest, TheNewShapeIsSelectedOnlyWhenAutoSelectIsOnButTheSelectionIsClearedEitherWay)
{
    for (const bool autoSelect : {true, false}) {
        // A fresh bench for each setting keeps the counters of the first pass out of the second.
        ToolBench bench;
        bench.settings->autoSelect = autoSelect;
        auto tool = MakeTool<EllipseTool>(bench, Record(KvPdfToolType::ShapeEllipse));
        Completions completions(*tool);
        bench.Drag(*tool, Point2D(100, 100), Point2D(200, 200));
        ASSERT_TRUE(Completed(bench, completions));
        // The old selection is cleared once in both passes; the setting decides just whether the
        // new shape takes its place.
        EXPECT_EQ(bench.selection->clears, 1);
        EXPECT_EQ(bench.selection->selected.size(), autoSelect ? 1u : 0u);
        if (autoSelect) {
            EXPECT_EQ(bench.selection->touchMode, false);
        }
    }
}

TEST(ShapeToolsTest, AMeasuringRectangleOutsideEveryViewportAddsOneDefaultViewportOnlyOnCommitAndOffTheUndoStack)
{
    // Index 0 takes the ratio label of the metric pass and index 1 that of the other pass, so the
    // two can be compared after the loop.
    QString labels[2];
    for (const bool metric : {true, false}) {
        ToolBench bench;
        bench.settings->metric = metric;
        auto tool = MakeTool<RectangleTool>(bench, Record(KvPdfToolType::MeasureAreaRectangle));
        tool->SetUseMeasurement(true);

        // A cancelled gesture leaves the document as it was.
        bench.Press(*tool, Point2D(100, 100));
        bench.Move(*tool, Point2D(200, 200));
        // The page has no viewport even in the middle of a measuring drag. If the default one were
        // added before the commit, a cancelled gesture would leave it behind.
        EXPECT_EQ(bench.ViewportCount(), 0);
        bench.LoseCapture();
        EXPECT_EQ(bench.ViewportCount(), 0);
        EXPECT_EQ(bench.RecordCount(), 0u);

        // Attached after the cancelled gesture, so the count starts with the first drag that is
        // kept.
        Completions completions(*tool);
        bench.Drag(*tool, Point2D(100, 100), Point2D(200, 200));
        ASSERT_TRUE(Completed(bench, completions));
        ASSERT_EQ(bench.ViewportCount(), 1);
        auto rectangle = As<DataRectangle>(bench.LastRecord());
        ASSERT_TRUE(rectangle);
        EXPECT_TRUE(rectangle->Measure().has_value());
        EXPECT_FALSE(rectangle->Contents().isEmpty());
        labels[metric ? 0 : 1] = bench.Page()->DocumentPage()->SearchViewports()[0]->Measurement()->RatioLabel();

        bench.Undo();
        EXPECT_EQ(bench.Annotations().size(), 0);
        // The undo removes the rectangle but leaves the viewport, and then nothing more can be
        // undone: adding the viewport was no step of its own.
        EXPECT_EQ(bench.ViewportCount(), 1);
        EXPECT_FALSE(bench.CanUndo());

        // The next one measures in that viewport and adds none.
        bench.Drag(*tool, Point2D(120, 120), Point2D(220, 220));
        ASSERT_TRUE(Completed(bench, completions, 2));
        EXPECT_EQ(bench.ViewportCount(), 1);
    }
    // The default viewport's scale follows the unit system, so the two labels must differ.
    EXPECT_NE(labels[0], labels[1]);
}

TEST(ShapeToolsTest, APageNotRenderedYetRefusesThePress)
{
    ToolBench bench;
    // Has to be set before the press, because the refusal happens there: no layer is opened and
    // the pointer is not captured, so no gesture is left to be ended.
    bench.Page()->rendered = false;
    auto tool = MakeTool<RectangleTool>(bench, Record(KvPdfToolType::ShapeRectangle));
    EXPECT_FALSE(bench.Press(*tool, Point2D(100, 100)));
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_TRUE(bench.Page()->layers.empty());
    EXPECT_FALSE(bench.Captured(1));
}

TEST(ShapeToolsTest, ATranslucentCloudPreviewsFillAndOutlineApart)
{
    ToolBench bench;
    Style style;
    // The stroke is half transparent and the fill is not. An outline painted on top of the fill
    // would let the fill shine through, so the preview splits the cloud into two shapes that lie
    // side by side.
    style.opacity = 0.5f;
    style.thickness = 4;
    style.fill = ColorComponents(0xFFF0C000u);
    auto tool = MakeTool<CloudToolRectangle>(bench, Record(KvPdfToolType::ShapeRectangleCloud, style));
    bench.Press(*tool, Point2D(100, 100));
    bench.Move(*tool, Point2D(300, 250));
    // The gesture is still open, so these are the elements of the preview and not of a stored
    // record.
    const auto& layer = bench.Page()->layers.at(0);
    ASSERT_EQ(layer->elements.size(), 2);
    const auto& fill = *layer->elements[0];
    const auto& outline = *layer->elements[1];
    EXPECT_FLOAT_EQ(fill.StrokeThickness(), 0.0f);
    EXPECT_EQ(fill.Fill(), ColorComponents(0xFFF0C000u));
    // Neither shape is stroked: the outline arrives as an area to be filled, in the default stroke
    // colour 0xFF2040C0 with its alpha at 0.5 * 255, rounded to 0x80.
    EXPECT_FLOAT_EQ(outline.StrokeThickness(), 0.0f);
    EXPECT_EQ(outline.Fill(), ColorComponents(0x802040C0u));

    // Painted alone, the two cover (nearly) no pixel in common.
    auto render = [&](const ElementPtr& element) {
        // Starts out transparent, so the alpha of a pixel alone tells whether the element painted
        // there.
        QImage image(QSize(612, 792), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setTransform(bench.Page()->PageToItem());
        Kestrova::Testing::Tools::PaintElements(painter, {element});
        return image;
    };
    const QImage a = render(layer->elements[0]);
    const QImage b = render(layer->elements[1]);
    int overlap = 0;
    int outlinePixels = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // The outline's full alpha is 128 and the fill's is 255, so the limits of 100 and 200
            // count well covered pixels and leave out faint ones at the edges, where both shapes
            // may paint a little.
            const bool inOutline = qAlpha(b.pixel(x, y)) > 100;
            outlinePixels += inOutline;
            overlap += inOutline && qAlpha(a.pixel(x, y)) > 200;
        }
    // Makes sure that an outline was painted at all, which gives the ratio below its weight. With
    // 1000 outline pixels, fewer than 1000 / 50 = 20 may overlap.
    EXPECT_GT(outlinePixels, 500);
    EXPECT_LT(overlap, outlinePixels / 50);
    // No release follows, so the open gesture is ended by taking its capture away.
    bench.LoseCapture();
}

TEST(ShapeToolsTest, APensEraserEndHandsThePressToARestrictedEraser)
{
    ToolBench bench;
    auto tool = MakeTool<RectangleTool>(bench, Record(KvPdfToolType::ShapeRectangle));
    // The second flag marks the eraser end. The press counts as handled although the tool starts
    // no drag of its own, because an eraser takes it over.
    EXPECT_TRUE(bench.Press(*tool, Point2D(100, 100), Pen(false, true)));
    ASSERT_EQ(bench.erasers.size(), 1u);
    EXPECT_EQ(bench.erasers[0]->presses, 1);
    EXPECT_EQ(bench.erasers[0]->targetType, static_cast<int>(AnnotationType::Rectangle));
    EXPECT_EQ(bench.erasers[0]->tool, tool->Tool());
    EXPECT_TRUE(bench.erasers[0]->filter);
    EXPECT_FALSE(tool->IsDragging());

    // The setting is read at the press and not when the tool is made: the same tool now gets a
    // second eraser, whose target type is -1 where the first had the rectangle type.
    bench.settings->eraseAll = true;
    bench.Press(*tool, Point2D(100, 100), Pen(false, true));
    ASSERT_EQ(bench.erasers.size(), 2u);
    EXPECT_EQ(bench.erasers[1]->targetType, -1);
}

TEST(ShapeToolsTest, TouchTapsAreLeftToTheViewerWhileTouchDrawingIsOff)
{
    ToolBench bench;
    auto tool = MakeTool<RectangleTool>(bench, Record(KvPdfToolType::ShapeRectangle));
    // False leaves the tap to the caller. The three taps that are accepted below still make no
    // record, as a shape comes from a press and a release.
    EXPECT_FALSE(bench.Tap(*tool, Point2D(10, 10), Touch()));
    EXPECT_TRUE(bench.Tap(*tool, Point2D(10, 10), Mouse()));
    EXPECT_TRUE(bench.DoubleTap(*tool, Point2D(10, 10), Pen()));
    bench.touchEnabled = true;
    EXPECT_TRUE(bench.Tap(*tool, Point2D(10, 10), Touch()));
    EXPECT_EQ(bench.RecordCount(), 0u);
}

// Counts what the base hands on, and completes as the test says.
class ProbeTool final : public ToolSingleLineBase
{
public:
    explicit ProbeTool(ToolBench& bench) : ToolSingleLineBase(bench.icons, bench.settings, bench.EraserFactory()) {}

    int started = 0;
    int updated = 0;
    int canceled = 0;
    int completedCalls = 0;
    bool throws = false;
    // When set, its task is what the completion returns, so a test decides when the gesture
    // completes and with which result. When empty, the base's own completion runs.
    std::optional<TaskCompletionSource<bool>> pending;

protected:
    void OnDragStarted(Point2D&) override { ++started; }
    void OnDragUpdated(Line2D&, bool) override { ++updated; }
    void OnDragCanceled() override { ++canceled; }
    SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override
    {
        ++completedCalls;
        // Thrown straight out of the call, before a task exists, so watching the returned task
        // would not be enough to notice the failure.
        if (throws)
            throw std::runtime_error("completion failed");
        if (pending)
            return pending->Task();
        return ToolSingleLineBase::OnDragCompleted(line, constrained);
    }
};

// The logger fixture supplies AttachSink, through which a test reads the entries that were logged.
class GestureTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
};

TEST_F(GestureTest, ASecondPressOfTheSamePointerStartsOverWithItsHandlersAttachedOnce)
{
    ToolBench bench;
    auto tool = std::make_shared<ProbeTool>(bench);
    ASSERT_TRUE(bench.Press(*tool, Point2D(10, 10)));
    // Kept for comparison: the second press must bring a new capture and strip the move handler
    // from this one.
    auto first = bench.Captured(1);
    ASSERT_TRUE(bench.Press(*tool, Point2D(20, 20)));
    auto second = bench.Captured(1);
    ASSERT_NE(first, second);
    EXPECT_FALSE(first->onMoved);
    EXPECT_EQ(second->attachments, 1);
    // Starting over counts as a cancel of the first gesture, and the tool is told of it once.
    EXPECT_EQ(tool->canceled, 1);

    bench.Move(*tool, Point2D(30, 30));
    // The first gesture's handlers, had they stayed, would count again.
    if (first->onMoved)
        first->onMoved({});
    EXPECT_EQ(tool->updated, 1);
}

TEST_F(GestureTest, APressWhileACompletionIsAwaitedKeepsItsOwnGesture)
{
    ToolBench bench;
    auto tool = std::make_shared<ProbeTool>(bench);
    Completions completions(*tool);
    tool->pending.emplace();
    // The copy completes the same task as the original, so the first gesture can still be finished
    // after pending has been reset for the second.
    auto firstCompletion = *tool->pending;
    bench.Press(*tool, Point2D(10, 10));
    bench.Release(*tool, Point2D(50, 50));
    // The drag ends with the release although the completion is still open; the second press falls
    // into that gap.
    EXPECT_FALSE(tool->IsDragging());
    tool->pending.reset();

    ASSERT_TRUE(bench.Press(*tool, Point2D(60, 60)));
    firstCompletion.TrySetResult(true);
    ASSERT_TRUE(bench.RunUntil([&] { return completions.count == 1; }));
    // The late end of the first gesture must clear its own state alone. If it cleared the current
    // input and editor, the second drag would be cut off here.
    EXPECT_TRUE(tool->IsDragging());
    EXPECT_TRUE(tool->CurrentInput());
    EXPECT_TRUE(tool->Editor());

    // With pending reset, this release runs the base's completion, which brings the count to 2 and
    // lets the input be cleared.
    bench.Release(*tool, Point2D(70, 70));
    ASSERT_TRUE(bench.RunUntil([&] { return completions.count == 2; }));
    EXPECT_FALSE(tool->CurrentInput());
}

TEST_F(GestureTest, AFailingCompletionStillEndsTheGestureAndIsLogged)
{
    auto sink = AttachSink();
    ToolBench bench;
    auto tool = std::make_shared<ProbeTool>(bench);
    Completions completions(*tool);
    tool->throws = true;
    bench.Press(*tool, Point2D(10, 10));
    bench.Release(*tool, Point2D(50, 50));
    bench.RunEvents(20);
    // The error must not keep the input and the editor alive, or the next gesture would meet the
    // state of this one. A failed completion raises no completion event either.
    EXPECT_FALSE(tool->CurrentInput());
    EXPECT_FALSE(tool->Editor());
    EXPECT_EQ(completions.count, 0);
    // Looks for one fitting entry, so further log lines don't break the test.
    EXPECT_TRUE(std::any_of(sink->Entries.begin(), sink->Entries.end(),
                            [](const auto& e) { return e.IsError && e.OtherInfo == QStringLiteral("OnDragCompleted"); }));

    // The tool takes the next gesture.
    tool->throws = false;
    EXPECT_TRUE(bench.Press(*tool, Point2D(10, 10)));
}

TEST_F(GestureTest, AnotherPointerEndsTheRunningGestureThroughCaptureLossAndIsRefused)
{
    ToolBench bench;
    auto tool = std::make_shared<ProbeTool>(bench);
    Completions completions(*tool);
    bench.Press(*tool, Point2D(10, 10), Mouse());
    // The touch is refused and the mouse gesture ends as well: the second pointer neither takes
    // over nor leaves the first one drawing.
    EXPECT_FALSE(bench.Press(*tool, Point2D(10, 10), Touch(9)));
    EXPECT_EQ(tool->canceled, 1);
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_FALSE(tool->CurrentInput());
    bench.RunEvents(10);
    EXPECT_EQ(completions.count, 0);
}

TEST_F(GestureTest, ACompletionOfFalseRaisesNoCompletion)
{
    ToolBench bench;
    auto tool = std::make_shared<ProbeTool>(bench);
    Completions completions(*tool);
    tool->pending.emplace();
    auto completion = *tool->pending;
    bench.Press(*tool, Point2D(10, 10));
    bench.Release(*tool, Point2D(50, 50));
    completion.TrySetResult(false);
    bench.RunEvents(20);
    // False closes the gesture and clears its input as usual, but subscribers hear of no
    // completion.
    EXPECT_EQ(completions.count, 0);
    EXPECT_FALSE(tool->CurrentInput());
}

// Replaces the dialog: it notes its arguments and returns a task that is already done, or throws
// when told to.
class FakeCalibrationModal final : public ICalibrationModalService
{
public:
    SharedTask<void> ShowCalibrationView(std::shared_ptr<Shared::Document::IPage> page, double value,
                                         Shared::Types::Numerics::LengthUnit unit) override
    {
        // Noted before the throw, so a failing call is counted too; the test with the failing
        // dialog relies on finding one call.
        calls.push_back({page, value, unit});
        if (fails)
            throw std::runtime_error("dialog failed");
        TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }
    struct Call
    {
        std::shared_ptr<Shared::Document::IPage> page;
        double value;
        Shared::Types::Numerics::LengthUnit unit;
    };
    std::vector<Call> calls;
    bool fails = false;
};

// The bench's settings fill two constructor parameters, as one object serves both. The colour is
// set by hand because no record supplies a style here.
std::shared_ptr<CalibrationTool> MakeCalibration(ToolBench& bench, std::shared_ptr<FakeCalibrationModal> modal)
{
    auto tool = std::make_shared<CalibrationTool>(bench.icons, bench.snapping, std::move(modal), bench.selection,
                                                  bench.settings, bench.settings, bench.EraserFactory());
    tool->SetForegroundColor(ColorComponents(0xFFE01010u));
    return tool;
}

TEST(CalibrationToolTest, AConstrainedLineAtThirtyDegreesOpensTheDialogWithItsLengthAtThirtyThreePointSevenFive)
{
    // The second argument is the zoom, on which the thickness check below depends.
    ToolBench bench({BenchPageSize{}}, 2.0);
    auto modal = std::make_shared<FakeCalibrationModal>();
    auto tool = MakeCalibration(bench, modal);
    Completions completions(*tool);
    // Lies 200 units from the press at 30 degrees. The expected 33.75 is 3 * 11.25, and 30 is
    // nearer to it than to 22.5; the 15 degree steps of the line tool would have left the line at
    // 30.
    const Point2D end(100 + 200 * std::cos(std::numbers::pi / 6), 100 + 200 * std::sin(std::numbers::pi / 6));

    // The eraser end draws like the tip.
    const PointerSpec pen = Pen(true, true);
    bench.Press(*tool, Point2D(100, 100), pen);
    bench.Move(*tool, end, pen);
    ASSERT_TRUE(tool->Graphic());
    EXPECT_NEAR(tool->Graphic()->Line().Angle().Degrees(), 33.75, 1e-4);
    // Three screen units at zoom 2.
    EXPECT_FLOAT_EQ(tool->Graphic()->Thickness(), 1.5f);
    EXPECT_TRUE(bench.erasers.empty());
    bench.Release(*tool, end, pen);
    ASSERT_TRUE(bench.RunUntil([&] { return completions.count == 1; }));

    ASSERT_EQ(modal->calls.size(), 1u);
    // Turning the line keeps its length, and the zoom of 2 doesn't enter into it: 200 page units
    // reach the dialog as 200 points.
    EXPECT_NEAR(modal->calls[0].value, 200, 1e-3);
    EXPECT_EQ(modal->calls[0].unit, Shared::Types::Numerics::LengthUnit::PostScriptPoints);
    EXPECT_EQ(modal->calls[0].page, bench.Page()->DocumentPage());
    EXPECT_TRUE(bench.Page()->layers.at(0)->finished);
    // A calibration line leaves nothing on the page: its layer is finished without a merge and no
    // record is added.
    EXPECT_EQ(bench.Page()->layers.at(0)->merges, 0);
    EXPECT_EQ(bench.RecordCount(), 0u);
}

TEST(CalibrationToolTest, ALineUnderOnePageUnitOpensNothingAndAFailingDialogCompletesFalse)
{
    ToolBench bench;
    auto modal = std::make_shared<FakeCalibrationModal>();
    auto tool = MakeCalibration(bench, modal);
    Completions completions(*tool);
    bench.Press(*tool, Point2D(100, 100));
    // Half a unit long, which is under the limit of 1, so the dialog stays closed while the layer
    // is still finished.
    bench.Release(*tool, Point2D(100.5, 100));
    bench.RunEvents(20);
    EXPECT_TRUE(modal->calls.empty());
    EXPECT_EQ(completions.count, 0);
    EXPECT_TRUE(bench.Page()->layers.at(0)->finished);

    // The failing dialog is called once, and its error shows as a completion that never arrives.
    // This second gesture has a layer of its own, hence index 1 below.
    modal->fails = true;
    bench.Drag(*tool, Point2D(100, 100), Point2D(200, 100));
    bench.RunEvents(20);
    EXPECT_EQ(modal->calls.size(), 1u);
    EXPECT_EQ(completions.count, 0);
    EXPECT_TRUE(bench.Page()->layers.at(1)->finished);
}

TEST(ShapeToolsTest, MissingServicesAreNamed)
{
    ToolBench bench;
    // The constructor itself refuses a missing service, so the mistake shows up here and not in
    // the middle of a gesture.
    EXPECT_THROW(RectangleTool(nullptr, bench.selection, bench.settings, bench.snapping, bench.settings, {}),
                 std::exception);
    try {
        RectangleTool(bench.icons, nullptr, bench.settings, bench.snapping, bench.settings, {});
        FAIL();
    } catch (const std::exception& e) {
        // The message has to contain the parameter's name, so that a reader can tell which service
        // was null.
        EXPECT_NE(std::string(e.what()).find("canvasModelUI"), std::string::npos) << e.what();
    }
}

} // namespace

} // namespace shape_tools_test
} // namespace Kestrova::Controls::Testing
