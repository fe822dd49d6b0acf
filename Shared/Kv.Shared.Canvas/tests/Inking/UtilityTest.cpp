/*
 * Checks the path from pen samples to ink geometry. The first group covers the numeric tolerances,
 * smoothing samples into an outline, and the reader that collects figures and segments. The second
 * group runs a sample wave through MicrosoftInk, first as an outline or centre line, then to its
 * bounds and a document path record. Outlines are judged by what they contain and by the kind of
 * segments they hold, not by exact points.
 */
#include "Kv.Shared.Canvas/Inking/MicrosoftInk.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Canvas/Inking/Utility.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Shared::Canvas::Inking {
namespace utility_test {

namespace {

TEST(UtilityTest, TolerancesFollowThePenSize)
{
    struct Case
    {
        double side;
        double smooth;
        double sharpness;
        double ink;
    };
    // Between sides 1 and 65 each value runs in a straight line, and outside that range it stays
    // at the nearer end. Side 33 is halfway, (33 - 1) / 64 = 0.5, so sharpness falls from 50 to 45
    // and ink tolerance rises from 0.04 to 0.1. The sides 0.5 and 200 test the clamping.
    const Case cases[] = {
        {1, 0.001, 50, 0.04},
        {33, 0.001 + 0.139 * 0.5, 45, 0.1},
        {65, 0.14, 40, 0.16},
        {200, 0.14, 40, 0.16},
        {0.5, 0.001, 50, 0.04},
    };
    for (const Case& c : cases) {
        const QSizeF pen(c.side, c.side);
        EXPECT_NEAR(Utility::CalculateSmoothTolerance(pen), c.smooth, 1e-9) << c.side;
        EXPECT_NEAR(Utility::CalculateSharpness(pen), c.sharpness, 1e-9) << c.side;
        EXPECT_NEAR(Utility::CalculateInkTolerance(pen), c.ink, 1e-9) << c.side;
    }
}

TEST(UtilityTest, TheOutlineToleranceClampsAtTwoAndSixtyFourUnits)
{
    EXPECT_EQ(Utility::CalculateOutlineTolerance(QSizeF(2, 2)), Utility::MinOutlineTolerance);
    EXPECT_EQ(Utility::CalculateOutlineTolerance(QSizeF(64, 64)), Utility::MaxOutlineTolerance);
    // A size between the two limits gives a value that is not clamped, about 0.0472 here.
    const double middle = Utility::CalculateOutlineTolerance(QSizeF(20, 20));
    EXPECT_NEAR(middle, 0.000472 * 100, 0.001);
    // NaN compares false with everything, so it could slip through a plain range check; it must
    // end at the minimum.
    EXPECT_EQ(Utility::CalculateOutlineTolerance(QSizeF(std::nan(""), std::nan(""))), Utility::MinOutlineTolerance);
}

TEST(UtilityTest, AFinishedRoundNibOutlineContainsEverySampleCentre)
{
    std::vector<QPointF> centres;
    for (int i = 0; i < 30; ++i)
        centres.emplace_back(10 + i * 2.0, 50 + 10 * std::sin(i / 4.0));
    const auto smoothed = Utility::SmoothInk(centres, QSizeF(4, 4));
    ASSERT_TRUE(smoothed);
    ASSERT_FALSE(smoothed->Figures().empty());
    EXPECT_GT(smoothed->CubicBezierCount() + smoothed->LineCount(), 0u);
    // Converted to a Qt path for its contains test. The outline may shift while being smoothed,
    // but must not leave out a point the nib's centre passed over.
    const QPainterPath outline = Services::Geometry::PainterPathConversion::ToPainterPath(*smoothed);
    for (const QPointF& c : centres)
        EXPECT_TRUE(outline.contains(c)) << c.x() << ", " << c.y();
}

TEST(UtilityTest, NoSamplesOrNoTipGiveNoGeometry)
{
    const std::vector<QPointF> line{QPointF(0, 0), QPointF(10, 0)};
    EXPECT_FALSE(Utility::SmoothInk({}, QSizeF(4, 4)));
    // Zero, negative, NaN and infinite sizes are all refused, although the samples themselves are
    // valid.
    for (const double side : {0.0, -4.0, std::nan(""), double(INFINITY)})
        EXPECT_FALSE(Utility::SmoothInk(line, QSizeF(side, side))) << side;
    EXPECT_TRUE(Utility::SmoothInk({QPointF(5, 5)}, QSizeF(4, 4))) << "a single sample is a dot";
}

TEST(UtilityTest, TheReaderDropsLinesBeforeAFigureAndChainsSegments)
{
    Utility::CanvasGeometryPathReader reader;
    // No figure is open yet, so this line has nothing to join and must not create a path. The one
    // sent after EndFigure is dropped likewise.
    reader.AddLine(QPointF(5, 5));
    EXPECT_EQ(reader.Geometry().GetNumPaths(), 0);
    reader.BeginFigure(QPointF(0, 0));
    reader.AddLine(QPointF(10, 0));
    reader.AddCubicBezier(QPointF(12, 2), QPointF(12, 8), QPointF(10, 10));
    reader.EndFigure();
    reader.AddLine(QPointF(20, 20));
    ASSERT_EQ(reader.Geometry().GetNumPaths(), 1);
    const auto path = reader.Geometry().GetPath(0);
    // The start of the figure takes index 0, the line index 1 and the cubic index 2. A fourth
    // segment would mean that the late line got in.
    ASSERT_EQ(path->GetNumSegments(), 3);
    const auto cubic = path->GetSegment(2);
    EXPECT_EQ(cubic->GetType(), 2);
    // AddCubicBezier is given no start point, so point 0 must come from the end of the line before
    // it, (10, 0). Point 3 is the curve's own end.
    EXPECT_EQ(cubic->GetPoint(0).x, 10);
    EXPECT_EQ(cubic->GetPoint(0).y, 0);
    EXPECT_EQ(cubic->GetPoint(3).y, 10);
}

} // namespace

} // namespace utility_test
} // namespace Kestrova::Shared::Canvas::Inking

namespace Kestrova::Shared::Canvas::Inking {
namespace utility_test {

namespace {

// Thirty samples along a sine wave, x from 10 to 68 and y within 10 of 50, shared by the tests
// that differ in pen size.
InkStroke Wave(QSizeF pen)
{
    InkStroke stroke;
    for (int i = 0; i < 30; ++i)
        stroke.Positions.emplace_back(10 + i * 2.0, 50 + 10 * std::sin(i / 4.0));
    stroke.PenSize = pen;
    stroke.Color = Types::Color::ColorComponents(0xFF102030u);
    return stroke;
}

TEST(MicrosoftInkTest, ANonSquarePenNeverReachesTheLibrary)
{
    // The library answers in Beziers; Qt's outline is lines only.
    const auto round = MicrosoftInk::OutlineInk(Wave(QSizeF(4, 4)), false);
    // The square pen is the control: without curves here, finding none for the 2 by 6 pen would
    // show nothing.
    EXPECT_GT(round->CubicBezierCount(), 0u);
    const auto chisel = MicrosoftInk::OutlineInk(Wave(QSizeF(2, 6)), false, true);
    ASSERT_FALSE(chisel->Figures().empty());
    EXPECT_EQ(chisel->CubicBezierCount(), 0u);
}

TEST(MicrosoftInkTest, AStrokedPenIsItsCentreLineWithRoundCaps)
{
    const auto stroke = Wave(QSizeF(4, 4));
    const auto geometry = MicrosoftInk::OutlineInk(stroke, true);
    ASSERT_EQ(geometry->Figures().size(), 1u);
    const auto bounds = MicrosoftInk::Bounds(Services::Geometry::PainterPathConversion::ToPainterPath(*geometry),
                                             stroke.PenSize, true);
    const auto record = MicrosoftInk::CreateDataPath(nullptr, stroke, geometry, true, bounds);
    // For a stroked pen the geometry is just the centre line, so the width has to travel in the
    // record as its thickness.
    EXPECT_EQ(static_cast<float>(record->StrokeThickness()), 4.0f);
    ASSERT_EQ(record->Appearance()->Paths().size(), 1);
    EXPECT_EQ(record->Appearance()->Paths()[0]->StartCap(), Types::Geometry::Enumerations::CapStyle::Round);
    // The first sample has x = 10 and half of the pen is 2, so the ink begins at 8.
    EXPECT_NEAR(record->Bounds().MinX(), 8, 0.01);
    EXPECT_EQ(record->Appearance()->Bounds(), record->Bounds());
}

TEST(MicrosoftInkTest, BoundsReachAsFarAsTheInk)
{
    // A stroked line reaches half the pen beyond its samples, a single
    // sample included (a dot); an outline is its own bounds.
    const QSizeF pen(4, 4);
    struct Case
    {
        std::vector<QPointF> samples;
        bool useStroke;
        Types::Geometry::Rectangle2D bounds;
    };
    // With a pen of 4 the stroked cases grow by 2 on each side: 10 to 30 becomes 8 to 32, and 20
    // to 25 becomes 18 to 27. The last case keeps its samples' own extent.
    const Case cases[] = {
        {{QPointF(10, 20)}, true, {8, 18, 12, 22}},
        {{QPointF(10, 20), QPointF(30, 25)}, true, {8, 18, 32, 27}},
        {{QPointF(10, 20), QPointF(30, 25)}, false, {10, 20, 30, 25}},
    };
    for (const Case& c : cases) {
        // The path already stands at the first sample, so a single one gives a path of no extent,
        // and its bounds come wholly from the pen.
        QPainterPath path(c.samples.front());
        for (const QPointF& p : c.samples)
            path.lineTo(p);
        const auto bounds = MicrosoftInk::Bounds(path, pen, c.useStroke);
        EXPECT_EQ(bounds, c.bounds) << c.samples.size() << " " << c.useStroke;
    }
}

} // namespace

} // namespace utility_test
} // namespace Kestrova::Shared::Canvas::Inking
