/*
 * Tests the laser pen, whose beams are drawn on live layers, shrink after the stroke ends and
 * leave the document untouched. The fixture makes a virtual clock the current time source; a
 * stroke is played through a fake capture, and advancing the clock runs the tool's shrinking loop
 * step by step. Fake layers, pages and erasers record the calls, so tests can compare beam
 * lengths, visible layers and pending timers after each tick. The current time source is shared
 * state, so the fixture puts the previous one back.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/LaserInkTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas/Services/Input/InputTransformerService.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace Kestrova::Controls::Testing {
namespace laser_ink_tool_test {

namespace {

using namespace std::chrono_literals;
using Shared::Canvas::Tools::IEraser;
using Shared::Canvas::Tools::IInkLiveLayer;
using Shared::Canvas::Tools::IStrokeCapture;
using Shared::Canvas::Tools::IToolInput;
using Shared::Canvas::Tools::IToolPage;
using Shared::Canvas::Tools::PointerInput;
using Shared::Canvas::Tools::PointerType;
using Shared::Canvas::Tools::ToolBase;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;
using Shared::Types::Geometry::Point2D;

// Shared by the layers because the tool has them created during a stroke, out of a test's reach. A
// test that sets it must clear it again, or strokes in later tests would throw too.
bool strokesFail = false;

class Layer final : public IInkLiveLayer
{
public:
    void Clear() override { ++clears; }
    void Fill(const QPainterPath&, QColor) override {}
    void Stroke(const QPainterPath& path, QColor c, double w) override
    {
        // Throws before anything is recorded, so a failed stroke leaves the count and the last
        // path as they were.
        if (strokesFail)
            throw std::runtime_error("lost device");
        last = path;
        color = c;
        width = w;
        ++strokes;
    }
    void SetBounds(const Shared::Types::Geometry::Rectangle2D&) override {}
    void Merge() override { ++merges; }
    void Finish() override { finished = true; }

    int clears = 0;
    int strokes = 0;
    int merges = 0;
    bool finished = false;
    QPainterPath last;
    QColor color;
    double width = 0;
};

class FakeToolPage final : public IToolPage
{
public:
    std::shared_ptr<Shared::Document::IPage> DocumentPage() const override { return nullptr; }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override
    {
        // A tool that wants to write to the document has to ask for the editor, so a count of 0
        // shows that it did not try. The counter is mutable because this method is const.
        ++editorReads;
        return nullptr;
    }
    // With a scale of 1 the tests can compare a layer's stroke width directly with the record's
    // thickness.
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    Shared::Types::Geometry::Matrix2D PageToViewer() const override { return {}; }
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float, bool) override
    {
        // Finished layers stay in the list, so tests can still inspect them; Shown leaves them
        // out.
        layers.push_back(std::make_shared<Layer>());
        return layers.back();
    }
    void IgnoreAnnotation(const QString&) override {}
    void UnignoreAnnotation(const QString&) override {}
    void InvalidateRegion(const Shared::Types::Geometry::Rectangle2D&) override {}

    // Layers still on the page.
    int Shown() const
    {
        int n = 0;
        for (const auto& l : layers)
            n += l->finished ? 0 : 1;
        return n;
    }

    std::vector<std::shared_ptr<Layer>> layers;
    mutable int editorReads = 0;
};

// Holds just the press point. Later points are not added to this list but reach the tool through
// the PointsAdded callback, which the tests call themselves.
class Capture final : public IStrokeCapture
{
public:
    explicit Capture(PointerInput first) { points.push_back(first); }
    void SetUsePrecision(bool) override {}
    const std::vector<PointerInput>& Points() const override { return points; }
    void Dispose() override { disposed = true; }

    std::vector<PointerInput> points;
    bool disposed = false;
};

class Input final : public IToolInput
{
public:
    Input(std::shared_ptr<FakeToolPage> page, std::shared_ptr<Capture> capture, bool eraser)
        : _page(std::move(page)), _capture(std::move(capture)), _eraser(eraser)
    {
    }
    PointerType Type() const override { return PointerType::Pen; }
    bool IsEraser() const override { return _eraser; }
    bool IsTouchEnabled() const override { return false; }
    bool CanHandle(bool) const override { return true; }
    // Returns the capture the test made, so the test can keep driving the stroke after the press.
    std::shared_ptr<IStrokeCapture> CapturePath() override { return _capture; }
    std::shared_ptr<IToolPage> Page() const override { return _page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }

private:
    std::shared_ptr<FakeToolPage> _page;
    std::shared_ptr<Capture> _capture;
    bool _eraser;
};

class Icons final : public Shared::Canvas::Tools::Services::ICanvasVisualToolIconService
{
public:
    void SetState(Shared::Canvas::Tools::Services::VisualToolIconState) override {}
};

class EraserSettings final : public Shared::Canvas::Tools::Services::IEraserSettings
{
public:
    bool EraserErasesAllAnnotations() const override { return false; }
    bool GlobalPartialErase() const override { return partial; }
    bool partial = false;
};

// Writes the erase mode into the record it holds, as the real eraser does.
class Eraser final : public ToolBase, public IEraser, public IShapeEraser
{
public:
    Eraser() : ToolBase(nullptr) {}
    ToolBase& Handler() override { return *this; }
    void SetIsPartialErase(bool value) override
    {
        // Without a record the mode is dropped, so it takes effect only when SetTool has been
        // called first.
        if (tool)
            tool->SetIsPartialErase(value);
    }
    void SetTargetType(int) override {}
    void SetUseRelativeRadius(bool value) override { relative = value; }
    void SetThickness(float) override {}
    void SetTool(std::shared_ptr<KvPdfTool> value) override { tool = std::move(value); }
    void SetFilter(std::function<bool(const Shared::Document::Markup::IDocumentMarkup&)>) override {}
    bool ProcessPointerPressed(IToolInput&) override
    {
        ++presses;
        return true;
    }

    std::shared_ptr<KvPdfTool> tool;
    // Starts as true so that the eraser test can see the tool turn it off.
    bool relative = true;
    int presses = 0;
};

// The default colour is full red with an alpha of 0x10, or 16 of 255, which is clearly different
// from the opacities the tests pass; a beam that used the colour's own alpha would stand out.
std::shared_ptr<KvPdfTool> LaserRecord(float opacity, std::uint32_t argb = 0x10FF0000u)
{
    return KvPdfTool::Create(KvPdfToolType::LaserPen, Shared::Types::Numerics::ProportionF(opacity),
                             Shared::Types::Numerics::UFloat(3.0f), Shared::Types::Color::ColorComponents(argb), {},
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
                             Shared::Types::Numerics::ProportionF(1.0f));
}

PointerInput At(double x, double y)
{
    return PointerInput(2, PointerType::Pen, Point2D(x, y), Shared::Types::Numerics::ProportionF(0.5f));
}

class LaserInkToolTest : public ::testing::Test
{
protected:
    // The tool is built with the fixture's members, before this runs, so the virtual clock is in
    // place for the strokes but not for the tool's constructor.
    void SetUp() override { _previous = TimeSource::SetCurrent(time); }
    void TearDown() override
    {
        // The tool goes first, while the virtual clock is still current, so a loop that is still
        // running ends on the clock it was started with.
        tool.reset();
        TimeSource::SetCurrent(_previous);
    }

    // Presses, adds `segments` points one by one far enough apart to be
    // kept, and optionally releases.
    std::shared_ptr<Capture> Stroke(int segments, bool release = true, bool eraserEnd = false)
    {
        auto capture = std::make_shared<Capture>(At(10, 10));
        Input input(page, capture, eraserEnd);
        EXPECT_TRUE(tool->ProcessPointerPressed(input));
        for (int i = 1; i <= segments; ++i) {
            // The points zigzag: from (10, 10) to (20, 20), (30, 10), (40, 20) and so on, about 14
            // units apart. Ten segments therefore need ten points after the press.
            const std::vector<PointerInput> batch{At(10 + 10 * i, 10 + ((i % 2) ? 10 : 0))};
            if (capture->PointsAdded)
                capture->PointsAdded(&batch);
        }
        // The position given at the end adds no segment: a stroke of 10 still counts 10 after it.
        if (release && capture->Ended)
            capture->Ended(At(0, 0));
        return capture;
    }

    // One advance corresponds to one step of the shrinking loop.
    void Tick() { time->Advance(16ms); }

    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<FakeToolPage> page = std::make_shared<FakeToolPage>();
    std::shared_ptr<EraserSettings> eraserSettings = std::make_shared<EraserSettings>();
    std::vector<std::shared_ptr<Eraser>> erasers;
    // Declared after the clock, the settings and the eraser list because its initialiser uses the
    // last two, and members are built in order of declaration and destroyed in reverse.
    std::shared_ptr<LaserInkTool> tool = [this] {
        auto t = std::make_shared<LaserInkTool>(
            std::make_shared<Icons>(), eraserSettings,
            std::make_shared<Shared::Canvas::Services::Input::InputTransformerService>(), [this] {
                // Keeps a reference to the eraser handed to the tool, so a test can inspect it
                // after the press.
                erasers.push_back(std::make_shared<Eraser>());
                return std::static_pointer_cast<IEraser>(erasers.back());
            });
        t->SetTool(LaserRecord(1.0f));
        return t;
    }();

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

// A tick takes up to four segments: 10 becomes 6, then 2, and the last two go together with the
// layer.
TEST_F(LaserInkToolTest, AnEndedTenSegmentBeamLosesFourFourAndTwoAndIsGoneOnTheThirdTick)
{
    Stroke(10);
    ASSERT_EQ(tool->BeamCount(), 1u);
    EXPECT_EQ(tool->Beams()[0]->SegmentCount(), 10u);
    Tick();
    EXPECT_EQ(tool->Beams()[0]->SegmentCount(), 6u);
    Tick();
    EXPECT_EQ(tool->Beams()[0]->SegmentCount(), 2u);
    EXPECT_EQ(page->Shown(), 1);
    Tick();
    EXPECT_EQ(tool->BeamCount(), 0u);
    EXPECT_EQ(page->Shown(), 0);
    EXPECT_FALSE(tool->IsLoopRunning());
    // Nothing may stay scheduled once the last beam is gone, or the loop would keep waking up with
    // no work.
    EXPECT_EQ(time->PendingCount(), 0u);
    // Nothing reached the document.
    EXPECT_EQ(page->editorReads, 0);
}

TEST_F(LaserInkToolTest, ATapsBeamGoesOnTheNextTickAndTheLoopStops)
{
    // A press and an end with no points between them: the beam has no segments, yet it exists
    // until the first tick.
    Stroke(0);
    EXPECT_EQ(tool->BeamCount(), 1u);
    EXPECT_TRUE(tool->IsLoopRunning());
    Tick();
    EXPECT_EQ(tool->BeamCount(), 0u);
    EXPECT_FALSE(tool->IsLoopRunning());
    EXPECT_EQ(time->PendingCount(), 0u);
}

TEST_F(LaserInkToolTest, TheBeamInProgressIsNeverTrimmed)
{
    const auto capture = Stroke(10, false);
    // At four segments a tick, 20 ticks would use up 80, far more than the 10 of this beam.
    for (int i = 0; i < 20; ++i)
        Tick();
    ASSERT_NE(tool->CurrentBeam(), nullptr);
    EXPECT_EQ(tool->CurrentBeam()->SegmentCount(), 10u);
    EXPECT_TRUE(tool->IsLoopRunning());
    capture->Ended(At(0, 0));
    Tick();
    // Shrinking starts with the end of the stroke; the 20 ticks before it are not made up for, so
    // the first step gives 6.
    EXPECT_EQ(tool->Beams()[0]->SegmentCount(), 6u);
}

TEST_F(LaserInkToolTest, ASecondStrokeSharesTheLoopAndBothRetract)
{
    Stroke(10);
    // Puts the first beam one step ahead, at 6, so the two have different lengths when they shrink
    // together.
    Tick();
    Stroke(9);
    EXPECT_EQ(tool->LoopsStarted(), 1);
    ASSERT_EQ(tool->BeamCount(), 2u);
    Tick();
    EXPECT_EQ(tool->Beams()[0]->SegmentCount(), 2u);
    // The second beam loses four of its nine segments in the same tick that takes the first from 6
    // to 2.
    EXPECT_EQ(tool->Beams()[1]->SegmentCount(), 5u);
    Tick();
    ASSERT_EQ(tool->BeamCount(), 1u);
    // The first beam is gone, so the second has moved to index 0, with 5 - 4 = 1 segment left.
    EXPECT_EQ(tool->Beams()[0]->SegmentCount(), 1u);
    EXPECT_EQ(time->PendingCount(), 1u);
    Tick();
    EXPECT_EQ(tool->BeamCount(), 0u);
    EXPECT_EQ(time->PendingCount(), 0u);
}

TEST_F(LaserInkToolTest, CancelClearsEverythingAndTheNextStartStartsAgain)
{
    Stroke(10);
    // Leaves this stroke open, so cancelling has to remove a beam in progress as well as an ended
    // one.
    Stroke(6, false);
    EXPECT_EQ(page->Shown(), 2);
    tool->Cancel();
    EXPECT_EQ(tool->BeamCount(), 0u);
    EXPECT_EQ(page->Shown(), 0);
    EXPECT_FALSE(tool->IsLoopRunning());
    // Gives a timer left over from the cancelled loop the chance to fire before the next stroke.
    Tick();
    Stroke(3);
    EXPECT_EQ(tool->LoopsStarted(), 2);
    EXPECT_TRUE(tool->IsLoopRunning());
    // The cancelled loop is gone: one timer only.
    EXPECT_EQ(time->PendingCount(), 1u);
}

TEST_F(LaserInkToolTest, TheBeamsAlphaIsTheRecordsOpacityWhateverItsOwnAlpha)
{
    struct Case
    {
        float opacity;
        int alpha;
    };
    // 0.5 of 255 is 127.5, which is expected to round up to 128.
    for (const Case c : {Case{0.5f, 128}, Case{1.0f, 255}}) {
        tool->SetTool(LaserRecord(c.opacity, 0x10FF0000u));
        Stroke(2);
        ASSERT_FALSE(page->layers.empty());
        const auto& layer = page->layers.back();
        EXPECT_EQ(layer->color.alpha(), c.alpha) << c.opacity;
        EXPECT_EQ(layer->color.red(), 255);
        EXPECT_DOUBLE_EQ(layer->width, 3.0);
        // Removes the beam before the record changes, so the next case starts with none on the
        // page.
        tool->Cancel();
    }
}

TEST_F(LaserInkToolTest, TheEraserEndErasesWithACopySoTheRecordKeepsItsEraseMode)
{
    const auto record = tool->Tool();
    // The record and the setting are given opposite values; if they agreed, the test could not
    // tell a copied record from a changed one.
    record->SetIsPartialErase(true);
    eraserSettings->partial = false;
    auto capture = std::make_shared<Capture>(At(10, 10));
    Input input(page, capture, true);
    EXPECT_TRUE(tool->ProcessPointerPressed(input));
    ASSERT_EQ(erasers.size(), 1u);
    EXPECT_EQ(erasers[0]->presses, 1);
    EXPECT_FALSE(erasers[0]->relative);
    ASSERT_NE(erasers[0]->tool, nullptr);
    // The eraser writes the mode into the record it holds. Had it been given the tool's own
    // record, the false from the settings would have replaced the true set above.
    EXPECT_NE(erasers[0]->tool, record);
    EXPECT_FALSE(erasers[0]->tool->IsPartialErase());
    EXPECT_TRUE(record->IsPartialErase());
    EXPECT_EQ(tool->BeamCount(), 0u);
}

TEST_F(LaserInkToolTest, AFailingTickIsLoggedAndRemovesTheBeams)
{
    Stroke(10);
    Stroke(4, false);
    // Set after the strokes, because drawing them would throw as well. The tick then fails while
    // redrawing, and the beam still in progress must go together with the ended one.
    strokesFail = true;
    Tick();
    strokesFail = false;
    EXPECT_EQ(tool->BeamCount(), 0u);
    EXPECT_EQ(page->Shown(), 0);
    EXPECT_FALSE(tool->IsLoopRunning());
    // The failure must end the loop too: with a timer left pending, it would run again for beams
    // that no longer exist.
    EXPECT_EQ(time->PendingCount(), 0u);
}

} // namespace

} // namespace laser_ink_tool_test
} // namespace Kestrova::Controls::Testing
