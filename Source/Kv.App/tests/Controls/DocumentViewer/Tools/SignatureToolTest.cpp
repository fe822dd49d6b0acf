/*
 * Checks how the signature tool turns a press or drag into a placed path: its box, rotation,
 * stroke, colour and hover preview, and what happens when there is no usable signature or the add
 * fails. The fixture puts a signature into an in-memory service that the tool reads, and the
 * result ends up as a record on the bench, which is compared with boxes worked out by hand. Adding
 * finishes in the event loop, so Completions has to watch the tool before the gesture starts, and
 * Placed then waits for its count.
 */
#include "PlacingToolBench.h"
#include "Services/Signatures/MemorySignatureService.h"

#include "Kv.App/Controls/DocumentViewer/Tools/SignatureTool.h"

#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas.Tools/ToolCommit.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"

#include <gtest/gtest.h>

#include <QPainterPath>

namespace Kestrova::Controls::Testing {
namespace signature_tool_test {

namespace {

using Services::Signatures::MemorySignatureService;
using Services::Signatures::Signature;
using Shared::Document::PageRotation;
using Shared::Document::Data::DataPath;
using Shared::Document::Geometry::Elements::Path2D;

// A closed outline of w × h (y down) stroked with thickness.
std::shared_ptr<Signature> MakeSignature(double w, double h, float thickness)
{
    QPainterPath shape;
    shape.moveTo(0, 0);
    shape.lineTo(w, 0);
    shape.lineTo(w, h);
    shape.lineTo(0, h);
    shape.closeSubpath();
    auto path = std::make_shared<Path2D>();
    path->SetData(Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape));
    path->SetStroke(ColorComponents(0xFF102080u));
    path->SetFill(ColorComponents(0u));
    path->SetStrokeThickness(Shared::Types::Numerics::UFloat(thickness));
    auto signature = std::make_shared<Signature>();
    signature->Id = QStringLiteral("sig");
    signature->Path = std::move(path);
    return signature;
}

// Path bounds of exactly 200 × 100 with a stroke of 4.
std::shared_ptr<Signature> StandardSignature()
{
    // Half the stroke lies outside the outline on each side, so 196 + 4 = 200 and 96 + 4 = 100.
    // Placed at 100 × 50, the scale is then exactly 0.5.
    return MakeSignature(196, 96, 4);
}

// The service gets its signature before the tool is made; a null one leaves it without a default.
// The tool is built in the constructor's body, when the members it needs exist, and is declared
// last so that it is destroyed before them.
struct SignatureFixture
{
    explicit SignatureFixture(PageRotation rotation = PageRotation::None,
                              std::shared_ptr<Signature> signature = StandardSignature())
        : p({BenchPageSize{612, 792, rotation}})
    {
        if (signature)
            signatures->SetDefaultSignature(std::move(signature));
        tool = std::make_shared<SignatureTool>(p.bench.icons, signatures, toolbar, geometry, p.bench.settings,
                                               p.bench.EraserFactory());
    }

    // Returns null if no completion comes in time or the last record is not a path. Callers assert
    // on the result, so either case ends the test there.
    std::shared_ptr<DataPath> Placed(const Completions& completions)
    {
        if (!p.bench.RunUntil([&] { return completions.count >= 1; }))
            return nullptr;
        return std::dynamic_pointer_cast<DataPath>(p.bench.LastRecord());
    }

    PlacingBench p;
    std::shared_ptr<MemorySignatureService> signatures = std::make_shared<MemorySignatureService>();
    std::shared_ptr<Services::Tools::ToolbarState> toolbar = std::make_shared<Services::Tools::ToolbarState>();
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometry =
        std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>();
    std::shared_ptr<SignatureTool> tool;
};

void ExpectBox(const Rectangle2D& box, double x1, double y1, double x2, double y2, double tolerance = 1e-6)
{
    EXPECT_NEAR(box.MinX(), x1, tolerance);
    EXPECT_NEAR(box.MinY(), y1, tolerance);
    EXPECT_NEAR(box.MaxX(), x2, tolerance);
    EXPECT_NEAR(box.MaxY(), y2, tolerance);
}

TEST(SignatureToolTest, APressPlacesTheDefaultSizeBesideThePointAndUndoesAndRedoes)
{
    SignatureFixture f;
    Completions completions(*f.tool);
    ASSERT_TRUE(f.p.Press(*f.tool, Point2D(200, 400)));
    f.p.Release(*f.tool, Point2D(200, 400));
    auto path = f.Placed(completions);
    ASSERT_TRUE(path);
    // Page coordinates grow upwards. The box starts 8 to the right of the press and its top is 8
    // below it, 400 − 8 = 392. It measures 100 × 50, half the signature's size, so the stroke of 4
    // becomes 2.
    ExpectBox(path->Bounds(), 208, 342, 308, 392);
    EXPECT_FLOAT_EQ(static_cast<float>(path->StrokeThickness()), 2.0f);
    EXPECT_EQ(path->StrokeColor(), ColorComponents(0xFF102080u));
    ASSERT_TRUE(path->InkPaths());
    ASSERT_TRUE(path->Appearance());
    EXPECT_EQ(path->Appearance()->Paths().size(), 1);
    EXPECT_EQ(path->Page(), f.p.bench.Page()->DocumentPage());
    EXPECT_EQ(f.p.bench.Page()->Ignored(), std::vector<QString>{path->Id()});
    auto layer = f.p.bench.Page()->layers.back();
    EXPECT_EQ(layer->merges, 1);
    EXPECT_TRUE(layer->finished);
    // The hover preview is back after the release.
    EXPECT_TRUE(f.tool->IsPreviewEnabled());
    f.p.bench.Screenshot(QStringLiteral("signature-press"));

    ASSERT_EQ(f.p.bench.Annotations().size(), 1);
    ASSERT_TRUE(f.p.bench.CanUndo());
    f.p.bench.Undo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    f.p.bench.Redo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);
}

TEST(SignatureToolTest, APressNearAnEdgePlacesTheSignatureWholeInsideThePage)
{
    struct EdgeCase
    {
        const char* name;
        PageRotation rotation;
        Point2D pressed;
        Rectangle2D expected;
    };
    // The page is 612 x 792; the box 100 x 50 beside the press.
    const EdgeCase cases[] = {
        {"the right edge", PageRotation::None, Point2D(560, 400), Rectangle2D(512, 342, 612, 392)},
        {"the bottom edge", PageRotation::None, Point2D(200, 30), Rectangle2D(208, 0, 308, 50)},
        {"the bottom right corner", PageRotation::None, Point2D(600, 20), Rectangle2D(512, 0, 612, 50)},
        {"the left edge, upside down", PageRotation::Clockwise180, Point2D(40, 400), Rectangle2D(0, 408, 100, 458)},
        {"well inside", PageRotation::None, Point2D(200, 400), Rectangle2D(208, 342, 308, 392)},
    };
    // At the right edge the box would span x 568 to 668, which is 56 too far, so it moves to 512
    // to 612. Pressed at y 30 it would reach down to −28 and moves up to 0 to 50. The size is
    // kept, and an axis that fits stays as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignatureFixture f(c.rotation);
        Completions completions(*f.tool);
        ASSERT_TRUE(f.p.Press(*f.tool, c.pressed));
        f.p.Release(*f.tool, c.pressed);
        auto path = f.Placed(completions);
        ASSERT_TRUE(path);
        ExpectBox(path->Bounds(), c.expected.MinX(), c.expected.MinY(), c.expected.MaxX(), c.expected.MaxY());
        // The outlines are measured apart from the annotation's box: if the shift reached just one
        // of the two, one check would pass and the other fail.
        const auto drawn = f.geometry->ComputeBounds(*path->Appearance()->Paths().front());
        ExpectBox(drawn, c.expected.MinX(), c.expected.MinY(), c.expected.MaxX(), c.expected.MaxY());
    }
}

TEST(SignatureToolTest, TheStampShowsInItsVisibleColourFullyOpaqueToOtherReaders)
{
    struct ColourCase
    {
        const char* name;
        std::uint32_t stroke;
        std::uint32_t fill;
        float thickness;
        std::uint32_t shown;
    };
    // A visible stroke gives the colour. Thickness alone does not count, as the third case shows
    // with 2 and a transparent stroke. The fill comes next, and if it is invisible too its alpha
    // is raised, 0x00405060 to 0xFF405060, so that the stamp can be seen.
    const ColourCase cases[] = {
        {"an ink signature: its stroke", 0xFF102080u, 0u, 4, 0xFF102080u},
        {"filled outlines: their fill", 0u, 0xFF102080u, 0, 0xFF102080u},
        {"filled outlines with a hidden stroke", 0x00FFFFFFu, 0xFF203040u, 2, 0xFF203040u},
        {"neither shows: the fill's colour, opaque", 0u, 0x00405060u, 0, 0xFF405060u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto signature = MakeSignature(196, 96, c.thickness);
        auto path = std::make_shared<Path2D>(*signature->Path);
        path->SetStroke(ColorComponents(c.stroke));
        path->SetFill(ColorComponents(c.fill));
        signature->Path = path;
        SignatureFixture f(PageRotation::None, signature);
        Completions completions(*f.tool);
        ASSERT_TRUE(f.p.Press(*f.tool, Point2D(200, 400)));
        f.p.Release(*f.tool, Point2D(200, 400));
        auto placed = f.Placed(completions);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->StrokeColor(), ColorComponents(c.shown));
        EXPECT_DOUBLE_EQ(static_cast<double>(placed->Opacity()), 1.0);
    }
}

struct PressCase
{
    PageRotation rotation;
    Rectangle2D expected;
};

class SignaturePressTest : public ::testing::TestWithParam<PressCase>
{
};

TEST_P(SignaturePressTest, ThePressedBoxFollowsTheRotation)
{
    SignatureFixture f(GetParam().rotation);
    Completions completions(*f.tool);
    f.p.Press(*f.tool, Point2D(300, 400));
    f.p.Release(*f.tool, Point2D(300, 400));
    auto path = f.Placed(completions);
    ASSERT_TRUE(path);
    const auto& e = GetParam().expected;
    ExpectBox(path->Bounds(), e.MinX(), e.MinY(), e.MaxX(), e.MaxY());
}

// Upside down, right and below on screen are left and up on the page. The box is therefore
// mirrored about the press: its right side is at 300 − 8 = 292 and its lower side at 400 + 8 =
// 408.
INSTANTIATE_TEST_SUITE_P(Rotations, SignaturePressTest,
                         ::testing::Values(PressCase{PageRotation::None, Rectangle2D(308, 342, 408, 392)},
                                           PressCase{PageRotation::Clockwise180, Rectangle2D(192, 408, 292, 458)}));

TEST(SignatureToolTest, ADragFitsUniformlyAtTheTopLeftWithTheThicknessScaled)
{
    SignatureFixture f;
    Completions completions(*f.tool);
    // The bounds allow 300 / 200 = 1.5 by width and 50 / 100 = 0.5 by height. The smaller ratio is
    // used for both, or the signature would be too high for them. The drag below spans the same
    // rectangle; its 100 × 50 result sits at the left and leaves 200 units of width empty.
    auto fitted = f.tool->FitSignaturePathInsideBounds(*StandardSignature()->Path, Rectangle2D(100, 450, 400, 500), 0,
                                                      false);
    ASSERT_TRUE(fitted);
    EXPECT_DOUBLE_EQ(fitted->Scale, 0.5);

    f.p.Drag(*f.tool, Point2D(100, 500), Point2D(400, 450));
    auto path = f.Placed(completions);
    ASSERT_TRUE(path);
    ExpectBox(path->Bounds(), 100, 450, 200, 500);
    EXPECT_FLOAT_EQ(static_cast<float>(path->StrokeThickness()), 2.0f);
}

TEST(SignatureToolTest, OnAQuarterTurnTheSwappedBoxIsFilledAndTheSignatureTurned)
{
    SignatureFixture f(PageRotation::Clockwise90);
    Completions completions(*f.tool);
    f.p.Drag(*f.tool, Point2D(100, 100), Point2D(400, 150));
    auto path = f.Placed(completions);
    ASSERT_TRUE(path);
    // 200 × 100 into 50 × 300 at 0.25, turned: 25 wide, 50 high from the
    // on-screen top-left (the lower-left corner on the page); the stroke
    // keeps the unswapped ratio of 0.5.
    EXPECT_FLOAT_EQ(static_cast<float>(path->StrokeThickness()), 2.0f);
    // Scaled by 0.25 the stroke would be 1 thick; at 2 it reaches 0.5 farther on each side, which
    // stays within the tolerance of 0.6.
    ExpectBox(path->Bounds(), 100, 100, 125, 150, 0.6);
}

TEST(SignatureToolTest, WithoutADefaultSignatureTheEditorOpensAndNothingIsShown)
{
    SignatureFixture f(PageRotation::None, nullptr);
    Completions completions(*f.tool);
    EXPECT_FALSE(f.p.Move(*f.tool, Point2D(100, 100)));
    EXPECT_EQ(f.tool->Host().Overlay(), nullptr);
    f.p.Drag(*f.tool, Point2D(100, 100), Point2D(300, 200));
    ASSERT_FALSE(f.p.bench.Page()->bands.empty());
    EXPECT_EQ(f.p.bench.Page()->bands.back()->PixelsNear(0x102080u), 0) << "only the band, no signature in it";
    // No completion is expected, so there is nothing to wait for. A fixed run of events gives an
    // unwanted completion or record time to appear before the zero checks.
    f.p.bench.RunEvents(20);
    EXPECT_TRUE(f.toolbar->IsEditToolSelected());
    EXPECT_EQ(completions.count, 0);
    EXPECT_EQ(f.p.bench.RecordCount(), 0u);
}

TEST(SignatureToolTest, APathWithoutWidthUsesTheOtherRatioAndOneWithoutExtentIsRefused)
{
    // A vertical stroke: no width, so the height decides.
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(0, 100);
    auto vertical = std::make_shared<Path2D>();
    vertical->SetData(Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(line));
    SignatureFixture f;
    // The height gives 50 / 100 = 0.5. A ratio from the width would divide by 0, so it has to stay
    // out of the comparison.
    auto fitted = f.tool->FitSignaturePathInsideBounds(*vertical, Rectangle2D(0, 0, 300, 50), 0, false);
    ASSERT_TRUE(fitted);
    EXPECT_DOUBLE_EQ(fitted->Scale, 0.5);

    QPainterPath dot;
    // A path with nothing but a start point has neither width nor height, so no ratio is left and
    // the fit comes back empty.
    dot.moveTo(5, 5);
    auto point = std::make_shared<Path2D>();
    point->SetData(Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(dot));
    EXPECT_FALSE(f.tool->FitSignaturePathInsideBounds(*point, Rectangle2D(0, 0, 300, 50), 0, false));

    auto degenerate = std::make_shared<Signature>();
    degenerate->Path = point;
    // Replaces the fixture's standard signature after the tool was made; the drag must meet the
    // new one and end without a record.
    f.signatures->SetDefaultSignature(degenerate);
    Completions completions(*f.tool);
    f.p.Drag(*f.tool, Point2D(100, 100), Point2D(300, 200));
    f.p.bench.RunEvents(20);
    EXPECT_EQ(completions.count, 0);
    EXPECT_EQ(f.p.bench.RecordCount(), 0u);
}

TEST(SignatureToolTest, AnEnlargedSignatureStaysInsideItsBounds)
{
    // 22 × 12 with its stroke of 2, dragged ten times as large: drawn 20 thick.
    SignatureFixture f(PageRotation::None, MakeSignature(20, 10, 2));
    Completions completions(*f.tool);
    f.p.Drag(*f.tool, Point2D(100, 300), Point2D(320, 180));
    auto path = f.Placed(completions);
    ASSERT_TRUE(path);
    EXPECT_FLOAT_EQ(static_cast<float>(path->StrokeThickness()), 20.0f);
    // Measured anew from the ink with the enlarged stroke, half of which, 10, lies outside the
    // outline. Bounds that allowed for the old thickness of 2 would be 9 short on each side.
    // Containment is enough here, so larger bounds pass too.
    const Rectangle2D drawn = f.geometry->ComputeBounds(*path->InkPaths(), Shared::Types::Numerics::UFloat(20));
    EXPECT_LE(path->Bounds().MinX(), drawn.MinX() + 1e-6);
    EXPECT_LE(path->Bounds().MinY(), drawn.MinY() + 1e-6);
    EXPECT_GE(path->Bounds().MaxX(), drawn.MaxX() - 1e-6);
    EXPECT_GE(path->Bounds().MaxY(), drawn.MaxY() - 1e-6);
}

TEST(SignatureToolTest, TheBandShowsTheFittedSignature)
{
    SignatureFixture f;
    // There is no release yet, because the band is examined while the drag is still running.
    f.p.Press(*f.tool, Point2D(100, 500));
    f.p.Move(*f.tool, Point2D(400, 450));
    ASSERT_FALSE(f.p.bench.Page()->bands.empty());
    const auto& band = *f.p.bench.Page()->bands.back();
    EXPECT_GT(band.PixelsNear(0x102080u), 50) << "the signature is drawn into the band";
    EXPECT_GT(band.PixelsNear(0x608B8Bu), 50) << "over the band's own outline";
    f.p.bench.Screenshot(QStringLiteral("signature-band"));
    f.p.Release(*f.tool, Point2D(400, 450));
}

TEST(SignatureToolTest, ANewDefaultSignatureReplacesThePreviewOnTheNextMove)
{
    SignatureFixture f;
    ASSERT_TRUE(f.p.Move(*f.tool, Point2D(100, 700)));
    const QQuickItem* first = f.tool->Host().Content();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSizeF(116, 66));
    f.p.bench.Screenshot(QStringLiteral("signature-hover"));
    f.signatures->SetDefaultSignature(MakeSignature(50, 50, 1));
    // The stale preview goes at once with the change of signature; the next move merely builds the
    // new one.
    EXPECT_EQ(f.tool->Host().Content(), nullptr);
    ASSERT_TRUE(f.p.Move(*f.tool, Point2D(110, 700)));
    EXPECT_NE(f.tool->Host().Content(), nullptr);
}

TEST(SignatureToolTest, ALostCaptureBringsTheHoverPreviewBack)
{
    SignatureFixture f;
    ASSERT_TRUE(f.p.Press(*f.tool, Point2D(200, 400)));
    f.p.Move(*f.tool, Point2D(300, 450));
    EXPECT_FALSE(f.tool->IsPreviewEnabled());
    // PointerSpec{} has the id of the default pointer, so this is the gesture just begun. The loss
    // is played by calling its callback and dropping the capture, and no release follows. The tool
    // must turn the preview back on without one and place nothing.
    auto gesture = f.p.bench.Captured(PointerSpec{}.id);
    ASSERT_TRUE(gesture && gesture->onCaptureLost);
    gesture->onCaptureLost();
    f.p.bench.DropCapture(PointerSpec{}.id);
    f.p.bench.RunEvents();
    EXPECT_TRUE(f.tool->IsPreviewEnabled());
    EXPECT_TRUE(f.p.bench.Annotations().isEmpty());
    ASSERT_TRUE(f.p.Move(*f.tool, Point2D(120, 700)));
    EXPECT_NE(f.tool->Host().Content(), nullptr);
}

TEST(SignatureToolTest, APensEraserEndErasesInkOnlyUnlessEverythingIsErased)
{
    for (const bool eraseAll : {false, true}) {
        SignatureFixture f;
        // Set after the tool was made, so the value has to be picked up at the press and not at
        // construction. The press alone starts the eraser, before any move or release.
        f.p.bench.settings->eraseAll = eraseAll;
        f.p.Press(*f.tool, Point2D(100, 100), Pen(false, true));
        ASSERT_FALSE(f.p.bench.erasers.empty());
        EXPECT_EQ(f.p.bench.erasers.back()->targetType, eraseAll ? -1 : 9);
    }
}

TEST(SignatureToolTest, AFailedAddLeavesNoSignatureAndDoesNotComplete)
{
    SignatureFixture f;
    f.p.bench.editorMode = Kestrova::Testing::Tools::EditorMode::Fails;
    Completions completions(*f.tool);
    f.p.Drag(*f.tool, Point2D(100, 500), Point2D(400, 450));
    // A failed add does not complete, so the test waits for the page to stop ignoring an id
    // instead. The events run afterwards give a late completion the chance to show up.
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return !f.p.bench.Page()->Unignored().empty(); }));
    f.p.bench.RunEvents(20);
    EXPECT_EQ(completions.count, 0);
}

} // namespace

} // namespace signature_tool_test
} // namespace Kestrova::Controls::Testing
