/*
 * Drives PenTool and PenWithPressureTool through whole strokes without a window and checks what
 * reaches the editor and what the live layers drew. A stroke test builds a fixture, presses with a
 * FakeInput, feeds batches through the capture, releases and then waits on LastCommit() before it
 * looks at the result. The press has to come first, since it creates the capture. Committed
 * records land in a shared Recorded under its mutex, because commits run on the pool. BlobInk and
 * QuadInkBrush are tested on their own, without a fixture.
 */
#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"
#include "Kv.Shared.Canvas.Tools/Inking/BlobInk.h"
#include "Kv.Shared.Canvas.Tools/Inking/QuadInkBrush.h"
#include "Kv.Shared.Canvas.Tools/PenTool.h"
#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace pen_tool_test {

namespace {

using Document::Data::DataMarkupBase;
using Document::Data::DataPath;
using Model::KvPdfTool;
using Model::KvPdfToolType;
using Model::PenType;
using Types::Geometry::Rectangle2D;
using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

std::shared_ptr<KvPdfTool> PenRecord(float thickness, PenType penType = PenType::Pressure, bool inkToLine = false,
                                     float opacity = 1.0f)
{
    return KvPdfTool::Create(KvPdfToolType::Pen1, Types::Numerics::ProportionF(opacity),
                             Types::Numerics::UFloat(thickness), Types::Color::ColorComponents(0xFF2040C0u), {},
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Types::Color::ColorComponents(0u), Types::Numerics::ProportionF(1.0f), false, {},
                             KvPdfTool::LinkAnnotationBorderStyle::Solid, Model::LinkBorderThickness::Thin, true,
                             inkToLine, false, penType);
}

// What the editor was given; it answers with result, a null markup unless a
// test sets one (the commit then counts as failed, which is all some tests
// need). Shared with the pool's commits, which may outlive a fixture.
struct Recorded
{
    std::mutex mutex;
    std::vector<std::shared_ptr<DataMarkupBase>> records;
    std::shared_ptr<Document::Markup::IDocumentMarkup> result;
};

// The members declared at the bottom are initialised before the constructor body runs, so page and
// added already exist there. record has to be set before pen, which is built from it.
struct PenFixture
{
    explicit PenFixture(float thickness = 4, bool highlight = false)
    {
        record = PenRecord(thickness);
        // The lambda holds its own copy of the shared pointer and not this, so a commit that ends
        // after the fixture still writes to a live Recorded.
        ON_CALL(*page->editor, AddAnnotation(_)).WillByDefault(Invoke([added = added](const auto& r) {
            std::lock_guard lock(added->mutex);
            added->records.push_back(r);
            return added->result;
        }));
        pen = std::make_shared<PenTool>(icons, settings, transformer, analytics, record, highlight,
                                        [] { return std::make_shared<FakeEraser>(); });
    }

    // Null when there is not exactly one record or it is no DataPath, so callers assert first. It
    // takes the lock itself and must not be called with added->mutex held.
    std::shared_ptr<DataPath> OnlyPath()
    {
        std::lock_guard lock(added->mutex);
        return added->records.size() == 1 ? std::dynamic_pointer_cast<DataPath>(added->records[0]) : nullptr;
    }

    std::shared_ptr<FakeIconService> icons = std::make_shared<FakeIconService>();
    std::shared_ptr<FakeInkSettings> settings = std::make_shared<FakeInkSettings>();
    std::shared_ptr<FakeTransformer> transformer = std::make_shared<FakeTransformer>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
    std::shared_ptr<KvPdfTool> record;
    std::shared_ptr<PenTool> pen;
    std::shared_ptr<Recorded> added = std::make_shared<Recorded>();
};

// Half of the thickness 4 is 2, so the line from (10, 20) to (20, 20) has bounds from x 8 to 22
// and y 18 to 22. The release repeats the last point and must not add a second segment.
TEST(PenToolTest, TwoPointsTenApartGiveBoundsGrownByHalfTheThickness)
{
    PenFixture f(4);
    FakeInput input(f.page, Input(10, 20));
    ASSERT_TRUE(f.pen->ProcessPointerPressed(input));
    input.capture->Add({Input(20, 20)});
    input.capture->Release(Input(20, 20));
    ASSERT_TRUE(f.pen->LastCommit());
    ASSERT_TRUE(Ready(*f.pen->LastCommit()));
    auto path = f.OnlyPath();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Bounds(), Rectangle2D(8, 18, 22, 22));
    ASSERT_EQ(path->InkPaths()->Figures().size(), 1u);
    EXPECT_EQ(path->InkPaths()->Figures()[0]->LineCount(), 1u);
    EXPECT_FALSE(path->InkPaths()->Figures()[0]->IsClosed());
    ASSERT_EQ(f.page->ignored.size(), 1u);
    EXPECT_EQ(f.page->ignored[0], path->Id());
    const auto& layer = *f.page->layers.at(0);
    EXPECT_EQ(layer.merges, 1);
    EXPECT_EQ(layer.finishes, 1);
    EXPECT_EQ(layer.strokeWidth, 4);
}

// The 51 points stray at most 0.04 from a straight line, so smoothing has to leave fewer than 10
// segments. The path made from them must still carry the id that the page was told to ignore.
TEST(PenToolTest, WithSmoothingOnThePageStillIgnoresTheNewId)
{
    PenFixture f(2);
    f.settings->smoothing = true;
    FakeInput input(f.page, Input(0, 0));
    ASSERT_TRUE(f.pen->ProcessPointerPressed(input));
    for (int i = 1; i <= 50; ++i)
        input.capture->Add({Input(i, 0.02 * (i % 3))});
    input.capture->Release(Input(50, 0));
    ASSERT_TRUE(f.pen->LastCommit());
    ASSERT_TRUE(Ready(*f.pen->LastCommit()));
    auto path = f.OnlyPath();
    ASSERT_TRUE(path);
    EXPECT_LT(path->InkPaths()->Figures()[0]->LineCount(), 10u);
    ASSERT_EQ(f.page->ignored.size(), 1u);
    EXPECT_EQ(f.page->ignored[0], path->Id());
}

// result is never set, so the add fails and the ignore has to be undone. The area to redraw is (0,
// 0) to (5, 5) grown by half of the thickness 2, which gives (-1, -1) to (6, 6).
TEST(PenToolTest, AFailedAddTakesTheMarkOffTheScreen)
{
    PenFixture f(2);
    FakeInput input(f.page, Input(0, 0));
    ASSERT_TRUE(f.pen->ProcessPointerPressed(input));
    input.capture->Add({Input(5, 5)});
    input.capture->Release(Input(5, 5));
    ASSERT_TRUE(Ready(*f.pen->LastCommit()));
    EXPECT_FALSE(f.pen->LastCommit()->get());
    // The future can be ready before the page hears of the failure, so events are pumped first.
    // The lock comes after, as InvalidatedCount() takes the same mutex. Only the invalidation is
    // waited for, so the check on unignored relies on the id being given back before it.
    ASSERT_TRUE(PumpUntil([&] { return f.page->InvalidatedCount() > 0; }));
    std::lock_guard lock(f.page->mutex);
    EXPECT_EQ(f.page->unignored, f.page->ignored);
    EXPECT_EQ(f.page->invalidated[0], Rectangle2D(-1, -1, 6, 6));
}

// The points zigzag between y 0 and 0.05. Both ends have even indexes and lie on y 0; smoothing
// has to keep them while it cuts 101 points to between 2 and 4.
TEST(PenToolTest, SmoothingCollapsesANearlyStraightStroke)
{
    std::vector<Point2D> points;
    for (int i = 0; i <= 100; ++i)
        points.emplace_back(i, (i % 2) * 0.05);
    const auto smoothed = PenTool::SmoothPoints(points, Types::Geometry::Matrix2D());
    ASSERT_GE(smoothed.size(), 2u);
    EXPECT_LT(smoothed.size(), 5u);
    for (const Point2D& p : smoothed)
        EXPECT_NEAR(p.Y(), 0, 0.1);
    EXPECT_NEAR(smoothed.front().X(), 0, 1e-9);
    EXPECT_NEAR(smoothed.back().X(), 100, 1e-9);
}

TEST(PenToolTest, TheStrokeKeepsTheThicknessItStartedWith)
{
    PenFixture f(4);
    FakeInput input(f.page, Input(0, 0));
    ASSERT_TRUE(f.pen->ProcessPointerPressed(input));
    // The tool was built with this same record, so the change lands in mid-stroke. The path can
    // only keep 4 if the thickness was taken before this point.
    f.record->SetThickness(Types::Numerics::UFloat(10.0f));
    input.capture->Add({Input(10, 0)});
    input.capture->Release(Input(10, 0));
    ASSERT_TRUE(f.pen->LastCommit());
    ASSERT_TRUE(Ready(*f.pen->LastCommit()));
    ASSERT_TRUE(f.OnlyPath());
    EXPECT_EQ(static_cast<float>(f.OnlyPath()->StrokeThickness()), 4.0f);
}

TEST(PenToolTest, APensEraserEndErasesOnlyInkUnlessEverythingIsErased)
{
    for (const bool eraseAll : {false, true}) {
        PenFixture f;
        f.settings->eraseAll = eraseAll;
        std::shared_ptr<FakeEraser> eraser;
        f.pen = std::make_shared<PenTool>(f.icons, f.settings, f.transformer, f.analytics, f.record, false, [&] {
            eraser = std::make_shared<FakeEraser>();
            return eraser;
        });
        FakeInput input(f.page, Input(0, 0), true);
        ASSERT_TRUE(f.pen->ProcessPointerPressed(input));
        // The target type is 9 when only ink may be erased and -1, FakeEraser's starting value,
        // when everything may.
        EXPECT_EQ(eraser->targetType, eraseAll ? -1 : 9);
    }
}

// The pressure pen's nib pieces.

TEST(BlobInkTest, PressureScalesTheRadiusDownToItsFloor)
{
    // The radius is half of the thickness, here 5, times the larger of pressure and minimum: 0.1
    // against a minimum of 0.25 gives 1.25, and against 0.8 it gives 4. With pressure off it stays
    // 5.
    struct Case
    {
        bool pressure;
        float value;
        float minimum;
        double radius;
    };
    const Case cases[] = {
        {true, 0.1f, 0.25f, 0.25 * 5}, {true, 1.0f, 0.25f, 5}, {true, 0.5f, 0.25f, 2.5},
        {false, 0.1f, 0.25f, 5},       {true, 0.1f, 0.8f, 4},
    };
    for (const Case& c : cases) {
        Inking::BlobInk blob;
        blob.SetStrokeThickness(10);
        blob.SetEnablePressure(c.pressure);
        blob.SetMinimumPressure(c.minimum);
        EXPECT_NEAR(static_cast<double>(blob.CreateVertex(Input(0, 0, c.value)).Radius()), c.radius, 1e-6);
    }
}

// An empty batch adds nothing and returns false. The piece from Start is not counted in the queue,
// which holds up to 25 pieces; the next one empties it into the outline. End has to make one
// polygon of the two groups left.
TEST(BlobInkTest, TheTwentySixthPieceMergesIntoTheOutline)
{
    Inking::BlobInk blob;
    blob.SetStrokeThickness(2);
    blob.Start(Input(0, 0));
    EXPECT_FALSE(blob.Apply({}));
    for (int i = 1; i <= 25; ++i)
        ASSERT_TRUE(blob.Apply({Input(i, 0)}));
    EXPECT_EQ(blob.QueuedCount(), 25u);
    ASSERT_TRUE(blob.Apply({Input(26, 0)}));
    EXPECT_EQ(blob.QueuedCount(), 0u);
    EXPECT_EQ(blob.GroupCount(), 2u);
    const auto outline = blob.End();
    EXPECT_EQ(outline.PolygonCount(), 1u);
    // Thickness 2 gives radius 1, so the ends at x 0 and 26 reach to -1 and 27. The Contains
    // checks would catch a gap left by the merge.
    const auto bounds = outline.Bounds();
    EXPECT_NEAR(bounds.MinX(), -1, blob.FlatteningTolerance() + 0.01);
    EXPECT_NEAR(bounds.MaxX(), 27, blob.FlatteningTolerance() + 0.01);
    for (int i = 0; i <= 26; ++i)
        EXPECT_TRUE(outline.Contains(Point2D(i, 0)));
}

// The nib has 4 corners. A later piece joins the nib at the last point to the nib at the new one,
// and as the step (10, 3) is parallel to no side of it, the joined shape has 6. A step along a
// side would give 4.
TEST(BlobInkTest, QuadPiecesAreHexagons)
{
    Inking::QuadInkBrush brush;
    brush.SetBrushTransform(PenWithPressureTool::HighlighterBrushTransform(90));
    const auto first = brush.Start(Types::Geometry::Circle2D(Point2D(0, 0), Types::Numerics::UDouble(8.0)), 0.01f);
    EXPECT_EQ(first.Corners(0).size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        const auto piece =
            brush.Apply(Types::Geometry::Circle2D(Point2D(10.0 * i, 3.0 * i), Types::Numerics::UDouble(8.0)), 0.01f);
        ASSERT_EQ(piece.PolygonCount(), 1u);
        EXPECT_EQ(piece.Corners(0).size(), 6u);
    }
}

// The pressure pen.

struct PressureFixture : PenFixture
{
    explicit PressureFixture(bool highlight = false, bool inkToLine = true)
    {
        record = PenRecord(4, PenType::Pressure, inkToLine);
        tool = std::make_shared<PenWithPressureTool>(
            icons, settings, transformer, analytics, record,
            [this](std::shared_ptr<KvPdfTool> r, bool h) {
                ++pensMade;
                return std::make_shared<PenTool>(icons, settings, transformer, analytics, std::move(r), h,
                                                 [] { return std::make_shared<FakeEraser>(); });
            },
            [] { return std::make_shared<FakeEraser>(); }, highlight);
    }

    std::shared_ptr<PenWithPressureTool> tool;
    int pensMade = 0;
};

// Touch goes to a plain PenTool from the factory, which has to be kept for the second stroke; a
// count of 2 would mean a new pen for each.
TEST(PenWithPressureToolTest, TouchIsDrawnByOneReusedPenTool)
{
    PressureFixture f;
    for (int stroke = 0; stroke < 2; ++stroke) {
        FakeInput input(f.page, Input(0, 0, 1, PointerType::Touch));
        EXPECT_TRUE(f.tool->ProcessPointerPressed(input));
        input.capture->Add({Input(5, 0, 1, PointerType::Touch)});
        input.capture->Release(Input(5, 0, 1, PointerType::Touch));
    }
    EXPECT_EQ(f.pensMade, 1);
}

// The distance counts as page units times zoom and has to reach 35: 34 at zoom 1 falls short,
// while 20 at zoom 2 counts as 40. With inkToLine off even 40 stays freehand.
TEST(PenWithPressureToolTest, HoldingStillFarFromTheStartTurnsTheStrokeIntoALine)
{
    struct Case
    {
        double distance;
        double zoom;
        bool inkToLine;
        bool line;
    };
    const Case cases[] = {
        {40, 1, true, true}, {35, 1, true, true}, {34, 1, true, false},
        {20, 2, true, true}, {40, 1, false, false},
    };
    for (const Case& c : cases) {
        PressureFixture f(false, c.inkToLine);
        f.page->scale = c.zoom;
        FakeInput input(f.page, Input(0, 0));
        ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
        input.capture->Add({Input(c.distance, 0)});
        // Ticking by hand saves the real wait. The tick alone makes no line, a batch after it
        // does, so still points follow.
        f.tool->OnHoldTimerTicked();
        input.capture->Add({Input(c.distance, 0)});
        input.capture->Add({Input(c.distance, 0)});
        EXPECT_EQ(f.tool->IsLineMode(), c.line) << c.distance << " at " << c.zoom;
        input.capture->Release(Input(c.distance, 0));
        ASSERT_TRUE(f.tool->LastCommit());
        ASSERT_TRUE(Ready(*f.tool->LastCommit()));
        std::lock_guard lock(f.added->mutex);
        ASSERT_EQ(f.added->records.size(), 1u) << c.distance << " at " << c.zoom;
        const bool isLine = std::dynamic_pointer_cast<Document::Data::DataLine>(f.added->records[0]) != nullptr;
        EXPECT_EQ(isLine, c.line) << c.distance;
    }
}

// The hold is the tool's own timer firing while the pen rests, not a call.
TEST(PenWithPressureToolTest, ThePensOwnHoldTimerTurnsARestingStrokeIntoALine)
{
    PressureFixture f(false, true);
    FakeInput input(f.page, Input(0, 0));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    input.capture->Add({Input(40, 0)});
    QElapsedTimer resting;
    resting.start();
    // The timer needs this thread's events to fire and the tool decides on a later batch, so each
    // pass does both. Batches at the same place must not restart the hold, or the loop would run
    // to its 15 second limit.
    while (!f.tool->IsLineMode() && resting.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        input.capture->Add({Input(40, 0)});   // the pen rests where it is
    }
    EXPECT_TRUE(f.tool->IsLineMode()) << "the hold never fired";
    EXPECT_GE(resting.elapsed(), PenWithPressureTool::SmartInkHoldTimeInMilleseconds - 50) << "not before the hold";
    input.capture->Release(Input(40, 0));
    ASSERT_TRUE(f.tool->LastCommit());
    ASSERT_TRUE(Ready(*f.tool->LastCommit()));
    std::lock_guard lock(f.added->mutex);
    ASSERT_EQ(f.added->records.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Document::Data::DataLine>(f.added->records[0]));
}

// A snapped line turns about its start and keeps its length: the end (40, 1.05) is 40.0138 away
// and moves to (40.0138, 0). At 10 degrees nothing is snapped and y stays 7.05.
TEST(PenWithPressureToolTest, AHeldLineTakesThePrincipalAngleItIsNear)
{
    struct Case
    {
        bool highlight;
        double endY; // the pen's end, 40 units to the right of the start
        double committedY;
    };
    // 1.05 is 1.5 degrees off the horizontal, 7.05 about 10.
    const Case cases[] = {{false, 1.05, 0}, {true, -1.05, 0}, {false, 7.05, 7.05}};
    for (const Case& c : cases) {
        PressureFixture f(c.highlight);
        FakeInput input(f.page, Input(0, 0));
        ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
        input.capture->Add({Input(40, c.endY)});
        f.tool->OnHoldTimerTicked();
        input.capture->Add({Input(40, c.endY)});
        input.capture->Add({Input(40, c.endY)});
        ASSERT_TRUE(f.tool->IsLineMode());
        input.capture->Release(Input(40, c.endY));
        ASSERT_TRUE(f.tool->LastCommit());
        ASSERT_TRUE(Ready(*f.tool->LastCommit()));
        std::lock_guard lock(f.added->mutex);
        ASSERT_EQ(f.added->records.size(), 1u);
        Point2D end;
        // A highlighter's line is committed as a DataPath, a pen's as a DataLine.
        if (c.highlight) {
            const auto path = std::dynamic_pointer_cast<Document::Data::DataPath>(f.added->records[0]);
            ASSERT_TRUE(path && path->InkPaths() && !path->InkPaths()->Figures().empty());
            end = path->InkPaths()->Figures().front()->EndPoint();
        } else {
            const auto line = std::dynamic_pointer_cast<Document::Data::DataLine>(f.added->records[0]);
            ASSERT_TRUE(line);
            end = line->Line().Point2();
        }
        EXPECT_NEAR(end.Y(), c.committedY, 1e-4) << c.endY;
        EXPECT_NEAR(std::hypot(end.X(), end.Y()), std::hypot(40.0, c.endY), 1e-3) << "the length is kept";
    }
}

// The line gets a live layer of its own: layer 0 is the freehand preview, layer 1 the line. (50,
// 10) is about 51 units from the start, past the 35 needed, and at about 11 degrees it is not
// snapped.
TEST(PenWithPressureToolTest, TheHeldLineIsShownUntilThePenLifts)
{
    for (const bool highlight : {false, true}) {
        PressureFixture f(highlight);
        FakeInput input(f.page, Input(0, 0));
        ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
        input.capture->Add({Input(50, 10)});
        f.tool->OnHoldTimerTicked();
        // The first still batch decides the line; the next ones show it.
        input.capture->Add({Input(50, 10)});
        ASSERT_EQ(f.page->layers.size(), 1u);
        input.capture->Add({Input(50, 10)});
        input.capture->Add({Input(50.5, 10)});
        ASSERT_EQ(f.page->layers.size(), 2u);
        const auto& freehand = *f.page->layers[0];
        const auto& line = *f.page->layers[1];
        EXPECT_EQ(freehand.finishes, 1) << "the freehand preview goes";
        ASSERT_EQ(line.strokes.size(), 2u);
        // Each redraw clears the layer and then strokes the whole line; without the clear the line
        // to 50 would stay beside the one to 50.5.
        EXPECT_EQ(line.clears, 2);
        EXPECT_EQ(line.strokes.back().elementCount(), 2);
        EXPECT_EQ(line.strokes.back().elementAt(0), QPointF(0, 0));
        // Far from a principal angle the line ends at the pen (its length
        // is kept as a float).
        EXPECT_NEAR(line.strokes.back().elementAt(1).x, 50.5, 1e-4);
        EXPECT_NEAR(line.strokes.back().elementAt(1).y, 10, 1e-4);
        EXPECT_DOUBLE_EQ(line.strokeWidth, highlight ? 2.0 : 4.0);
        EXPECT_EQ(line.finishes, 0);
        input.capture->Release(Input(50.5, 10));
        EXPECT_EQ(line.finishes, 1);
        ASSERT_TRUE(f.tool->LastCommit());
        ASSERT_TRUE(Ready(*f.tool->LastCommit()));
    }

    // Held near the start the stroke stays freehand and shows no line.
    PressureFixture f;
    FakeInput input(f.page, Input(0, 0));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    // 10 is short of 35, so the still batches open no second layer. The stroke is never released,
    // so Cancel ends it.
    input.capture->Add({Input(10, 0)});
    f.tool->OnHoldTimerTicked();
    for (int i = 0; i < 3; ++i)
        input.capture->Add({Input(10, 0)});
    EXPECT_EQ(f.page->layers.size(), 1u);
    f.tool->Cancel();
}

// No batch follows the tick, so the release has to decide: 50 is past 35 and gives a line, 20 is
// not.
TEST(PenWithPressureToolTest, ALiftAfterTheHoldDecidesTheLineByTheSameRule)
{
    const std::pair<double, bool> cases[] = {{50, true}, {20, false}};
    for (const auto& [distance, line] : cases) {
        PressureFixture f;
        FakeInput input(f.page, Input(0, 0));
        ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
        input.capture->Add({Input(distance, 0)});
        f.tool->OnHoldTimerTicked();
        input.capture->Release(Input(distance, 0));
        ASSERT_TRUE(f.tool->LastCommit());
        ASSERT_TRUE(Ready(*f.tool->LastCommit()));
        std::lock_guard lock(f.added->mutex);
        ASSERT_EQ(f.added->records.size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<Document::Data::DataLine>(f.added->records[0]) != nullptr, line) << distance;
    }
}

// The path carries the stroke twice: as one figure in InkPaths and as a closed shape in its
// appearance. That shape has stroke thickness 0, as its fill alone makes the ink.
TEST(PenWithPressureToolTest, AFreehandStrokeBecomesAFilledOutlineAndIsOfferedForGrouping)
{
    PressureFixture f;
    FakeInput input(f.page, Input(0, 0, 0.5f));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    for (int i = 1; i <= 40; ++i)
        input.capture->Add({Input(i, std::sin(i / 5.0) * 5, 0.1f * (i % 10))});
    input.capture->Release(Input(40, 0));
    ASSERT_TRUE(f.tool->LastCommit());
    ASSERT_TRUE(Ready(*f.tool->LastCommit()));
    auto path = f.OnlyPath();
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->IsHighlightMode());
    ASSERT_TRUE(path->Appearance());
    ASSERT_EQ(path->Appearance()->Paths().size(), 1);
    auto element = path->Appearance()->Paths()[0];
    ASSERT_TRUE(element);
    EXPECT_EQ(static_cast<float>(element->StrokeThickness()), 0.0f);
    EXPECT_GE(element->Data()->Figures().size(), 1u);
    EXPECT_TRUE(element->Data()->Figures()[0]->IsClosed());
    EXPECT_GT(element->Data()->CubicBezierCount(), 0u);
    EXPECT_EQ(path->InkPaths()->Figures().size(), 1u);
    EXPECT_TRUE(f.tool->Grouper());
    EXPECT_EQ(f.page->ignored.size(), 1u);
    // One fill for the press and one for each of the 40 batches. The release adds none, though it
    // lies away from the last batch.
    EXPECT_EQ(f.page->layers.at(0)->fills.size(), 41u);
}

TEST(PenWithPressureToolTest, TheHighlighterKeepsItsCursor)
{
    PressureFixture f(true);
    FakeInput input(f.page, Input(0, 0));
    f.tool->ProcessPointerEntered(input);
    EXPECT_EQ(input.cursor, static_cast<int>(CustomCursorType::Highlight));
    input.cursor = ToolBase::ArrowCursor;
    EXPECT_FALSE(f.tool->ProcessPointerMoved(input));
    EXPECT_EQ(input.cursor, static_cast<int>(CustomCursorType::Highlight));
    // input still has the highlight cursor here, so the check holds only if the plain pen sets the
    // arrow itself.
    PressureFixture pen(false);
    pen.tool->ProcessPointerEntered(input);
    EXPECT_EQ(input.cursor, ToolBase::ArrowCursor);
}

// The release starts the timer without waiting for the commit. The new press and Cancel must leave
// the grouper with its timer stopped.
TEST(PenWithPressureToolTest, AResetStopsTheGroupingTimer)
{
    PressureFixture f;
    FakeInput first(f.page, Input(0, 0));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(first));
    first.capture->Add({Input(5, 5)});
    first.capture->Release(Input(5, 5));
    ASSERT_TRUE(f.tool->Grouper());
    EXPECT_TRUE(f.tool->Grouper()->IsTimerActive());
    FakeInput second(f.page, Input(0, 0));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(second));
    f.tool->Cancel();
    EXPECT_FALSE(f.tool->Grouper()->IsTimerActive());
}

} // namespace

} // namespace pen_tool_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
