/*
 * Tests the geometry service's text outlines, stroked bounds, shapes and text measurement, mostly
 * by comparing bounding boxes. Geometry the service returns is turned into a Qt painter path and
 * its box is set against a hand-worked rectangle, another outline or a figure computed directly
 * with Qt. Text cases share a helper that fixes the layout options they don't vary. Several
 * expectations depend on the fonts installed on the machine, so the narrow-face test first asserts
 * that its families are present.
 */
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QFontDatabase>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Services::Geometry {
namespace win2d_geometry_service_test {

namespace {

using Types::Geometry::Dimensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::UDouble;
using Types::Numerics::UFloat;
namespace GeoEnum = Types::Geometry::Enumerations;

// Converts to a painter path and takes the extent of the curves themselves. The rectangle is built
// from its four edges, not from a corner and a size.
Rectangle2D BoundsOf(const PathGeometry2D& geometry)
{
    const auto r = PainterPathConversion::ToPainterPath(geometry).boundingRect();
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// Lays text out from the top left with no transform and in normal style, so that coordinates in
// the result can be read as positions within the box.
std::shared_ptr<PathGeometry2D> Text(const QString& text, const QString& family, double size, double width, double height,
                                     GeoEnum::FontWeight weight = GeoEnum::FontWeight::Normal,
                                     GeoEnum::TextDecoration decoration = GeoEnum::TextDecoration::None)
{
    return Win2dGeometryService().CreateText(text, family, size, Dimensions(UDouble(width), UDouble(height)),
                                             Matrix2D::Identity(), GeoEnum::VerticalAlignment::Top,
                                             GeoEnum::HorizontalAlignment::Left, weight, GeoEnum::FontStyle::Normal,
                                             decoration);
}

// Adds nothing to the logging fixture; it gives these tests their suite name and lets them attach
// a sink to read log entries.
class Win2dGeometryServiceTest : public Diagnostics::Logging::Testing::LoggerFixture
{
};

TEST_F(Win2dGeometryServiceTest, TextOutlinesLieInTheirBoxWithTheStatedLineSpacing)
{
    // At this size the first baseline is at 0.87 × 20 = 17.4 and lines are 1.12 × 20 = 22.4 apart.
    const double size = 20;
    const auto one = Text(QStringLiteral("Hello"), QStringLiteral("Arial"), size, 400, 200);
    // U+2028 is the Unicode line separator, which breaks the line without starting a new
    // paragraph. Both lines hold the same word, so the difference between the bottoms is purely
    // the line spacing.
    const auto two = Text(QStringLiteral("Hello\u2028Hello"), QStringLiteral("Arial"), size, 400, 200);
    const auto oneBox = BoundsOf(*one);
    ASSERT_FALSE(one->Figures().empty());
    EXPECT_GE(oneBox.MinX(), 0);
    EXPECT_GE(oneBox.MinY(), 0);
    EXPECT_LE(oneBox.MaxX(), 400);
    // Capitals rise from the first baseline, at 0.87 × size, to about 0.72 × size above it.
    EXPECT_NEAR(oneBox.MaxY(), 0.87 * size, 0.5);
    // The top of the capitals must be above 17.4 - 12 = 5.4, which rules out glyphs drawn much too
    // small.
    EXPECT_LT(oneBox.MinY(), 0.87 * size - 0.6 * size);
    // The second line sits one line spacing lower.
    EXPECT_NEAR(BoundsOf(*two).MaxY() - oneBox.MaxY(), 1.12 * size, 0.5);

    // Word wrap at the box width.
    const auto wrapped = Text(QStringLiteral("word word word word"), QStringLiteral("Arial"), size, 80, 400);
    const auto wrappedBox = BoundsOf(*wrapped);
    EXPECT_LE(wrappedBox.MaxX(), 80.5);
    // 17.4 + 22.4 = 39.8 is the second baseline. The word has no descenders, so a single line ends
    // near 17.4 and can't get there.
    EXPECT_GT(wrappedBox.MaxY(), 0.87 * size + 1.12 * size);
}

TEST_F(Win2dGeometryServiceTest, BoldIsWiderThanRegularAndDecorationsAddARule)
{
    // The box is far wider than the word, so wrapping can't affect the widths compared here.
    const auto regular = BoundsOf(*Text(QStringLiteral("Measure"), QStringLiteral("Arial"), 24, 1000, 100));
    const auto bold = BoundsOf(*Text(QStringLiteral("Measure"), QStringLiteral("Arial"), 24, 1000, 100, GeoEnum::FontWeight::Bold));
    EXPECT_GT(bold.Width(), regular.Width());
    const auto underlined = BoundsOf(*Text(QStringLiteral("Measure"), QStringLiteral("Arial"), 24, 1000, 100,
                                           GeoEnum::FontWeight::Normal, GeoEnum::TextDecoration::Underline));
    // No letter of the word goes below the baseline by more than a slight overshoot, so the
    // underline sets the new bottom edge.
    EXPECT_GT(underlined.MaxY(), regular.MaxY());

    // The translation must move the finished outline as a whole: the same word without it, shifted
    // by (5, 7), has to give the same box.
    const auto moved = BoundsOf(*Win2dGeometryService().CreateText(
        QStringLiteral("Measure"), QStringLiteral("Arial"), 24, Dimensions(UDouble(1000), UDouble(100)),
        Matrix2D::CreateTranslation(5, 7), GeoEnum::VerticalAlignment::Top, GeoEnum::HorizontalAlignment::Left,
        GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None));
    EXPECT_TRUE(moved.Equals(regular.Translate(5, 7), 1e-6));
}

// The width of the text laid out in one face of the family, in points.
double WidthInFace(const QString& text, const QString& family, const QString& style, double size)
{
    // The 12 is only a starting size; the next line replaces it with the requested one.
    QFont font = QFontDatabase::font(family, style, 12);
    font.setPointSizeF(size);
    const QRawFont raw = QRawFont::fromFont(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    // No line width is set, so the whole text is laid out as one line.
    layout.createLine();
    layout.endLayout();
    // Layout widths follow the font's pixel size, which depends on the screen resolution. Dividing
    // by it brings the width back to the units of the size argument: at 96 dpi a 24 point font is
    // 32 pixels high, so the scale is 24 / 32 = 0.75. A pixel size of zero leaves the width as it
    // is rather than dividing by zero.
    const double scale = raw.pixelSize() > 0 ? size / raw.pixelSize() : 1.0;
    return layout.boundingRect().width() * scale;
}

// Text is set in the family's nearest narrow face: DejaVu Sans has a
// condensed one; Liberation Sans has none and keeps its regular glyphs, not
// squeezed ones.
TEST_F(Win2dGeometryServiceTest, TextTakesTheFamilysNearestNarrowFaceAndNeverASqueezedOne)
{
    const QString text = QStringLiteral("Measure the width");
    for (const char* family : {"DejaVu Sans", "Liberation Sans"})
        ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(family))) << family;
    // Without the condensed face the service would have nothing narrower to choose, and the
    // comparison below would mean nothing.
    ASSERT_TRUE(QFontDatabase::styles(QStringLiteral("DejaVu Sans")).contains(QStringLiteral("Condensed")));

    const double condensed = WidthInFace(text, QStringLiteral("DejaVu Sans"), QStringLiteral("Condensed"), 24);
    const double book = WidthInFace(text, QStringLiteral("DejaVu Sans"), QStringLiteral("Book"), 24);
    // Keeps the two faces far enough apart for the 4 % tolerance below. With Book at 100 the
    // condensed width is under 95, and 1.04 × 95 = 98.8 still falls short of Book.
    ASSERT_LT(condensed, 0.95 * book);
    const double dejaVu = BoundsOf(*Text(text, QStringLiteral("DejaVu Sans"), 24, 2000, 100)).Width();
    // The tolerance is needed because the layout width adds up glyph advances, while the outline's
    // box covers just the drawn shapes, without the space at either end.
    EXPECT_NEAR(dejaVu, condensed, 0.04 * condensed);

    const double regular = WidthInFace(text, QStringLiteral("Liberation Sans"), QStringLiteral("Regular"), 24);
    const double liberation = BoundsOf(*Text(text, QStringLiteral("Liberation Sans"), 24, 2000, 100)).Width();
    // A regular face squeezed to look condensed would come out narrower than this range allows.
    EXPECT_NEAR(liberation, regular, 0.04 * regular);
}

TEST_F(Win2dGeometryServiceTest, AMissingFamilyFallsBackAndIsLogged)
{
    // The sink has to be attached before the missing family is used, or the message would not be
    // recorded.
    const auto sink = AttachSink();
    const auto missing = Text(QStringLiteral("Fallback"), QStringLiteral("No Such Family Anywhere"), 16, 500, 100);
    const auto fallback = Text(QStringLiteral("Fallback"), Win2dGeometryService::FallbackFontFamily(), 16, 500, 100);
    ASSERT_FALSE(missing->Figures().empty());
    // Exact equality is fair here: both outlines should come from the same font with the same
    // layout.
    EXPECT_EQ(BoundsOf(*missing), BoundsOf(*fallback));
    bool logged = false;
    // Searches all entries, since laying out text may log other messages too.
    for (const auto& entry : sink->Entries)
        logged = logged || entry.Message.contains(QStringLiteral("Font family not installed"));
    EXPECT_TRUE(logged);
    // A family may be given as a comma-separated list or, as below, as a font file path with the
    // family name after the #.
    EXPECT_EQ(Win2dGeometryService::ResolveFontFamily(QStringLiteral("Helvetica, Arial, Sans-Serif")),
              QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Win2dGeometryService::ResolveFontFamily(QStringLiteral("/Kv.Assets/Arial.ttf#Arial")),
              QStringLiteral("Liberation Sans"));
}

TEST_F(Win2dGeometryServiceTest, StrokedBoundsAreThoseOfQtsStroker)
{
    // An open figure with two segments: a sharp corner at (100, 0) and two free ends, so that both
    // the join and the cap style affect the bounds.
    auto geometry = std::make_shared<PathGeometry2D>();
    auto figure = std::make_shared<PathFigure2D>();
    figure->SetStartPoint({0, 0});
    figure->AppendLine(Point2D(100, 0));
    figure->AppendLine(Point2D(50, 40));
    geometry->Figures().push_back(figure);

    // These settings must match the stroke style the service uses. The corner measures about 39°,
    // so its miter is about 3 times the stroke width, well under the limit of 10, and stays
    // pointed. It reaches x ≈ 108.6, where a round join would stop at 103.
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    stroker.setJoinStyle(Qt::SvgMiterJoin);
    stroker.setMiterLimit(10);
    stroker.setCapStyle(Qt::FlatCap);
    const auto expected = stroker.createStroke(PainterPathConversion::ToPainterPath(*geometry)).boundingRect();
    const auto actual = Win2dGeometryService().ComputeBounds(*geometry, UFloat(6));
    EXPECT_TRUE(actual.Equals(Rectangle2D(expected.left(), expected.top(), expected.right(), expected.bottom()), 1e-9));
    // With no thickness the bounds are those of the bare points.
    EXPECT_EQ(Win2dGeometryService().ComputeBounds(*geometry, UFloat(0)), Rectangle2D(0, 0, 100, 40));

    Document::Geometry::Elements::Path2D path;
    path.SetData(geometry);
    path.SetStrokeThickness(UFloat(6));
    path.SetTransform(Matrix2D::CreateTranslation(10, 20));
    // The path overload must include both the stroke and the path's own transform. A translation
    // leaves the stroke width alone, so the expected box is simply moved by (10, 20).
    EXPECT_TRUE(Win2dGeometryService().ComputeBounds(path).Equals(
        Rectangle2D(expected.left() + 10, expected.top() + 20, expected.right() + 10, expected.bottom() + 20), 1e-6));
}

TEST_F(Win2dGeometryServiceTest, CirclesCropsAndOverlaps)
{
    Win2dGeometryService service;
    const auto circle = service.CreateCircle({10, 20}, 5);
    ASSERT_EQ(circle->Figures().size(), 1U);
    EXPECT_TRUE(circle->Figures().front()->IsClosed());
    // Centre (10, 20) and radius 5 give 10 ± 5 across and 20 ± 5 down.
    EXPECT_TRUE(BoundsOf(*circle).Equals(Rectangle2D(5, 15, 15, 25), 1e-9));

    const auto square = std::make_shared<PathGeometry2D>(PathFigure2D::CreateRectangle(Rectangle2D(0, 0, 10, 10), true));
    // The crop area reaches beyond the square, so what is left is their overlap, 5 to 10 both
    // ways.
    const auto cropped = service.CropGeometry(*square, Rectangle2D(5, 5, 20, 20));
    EXPECT_TRUE(BoundsOf(*cropped).Equals(Rectangle2D(5, 5, 10, 10), 1e-9));

    // The long side of this triangle is the line x + y = 10. The nearest corner of b, (6, 6), has
    // the sum 12 and lies outside; the corner (4, 4) of c has 8 and lies inside. The bounding
    // boxes of a and b do overlap, so comparing boxes alone would give the wrong answer.
    const Types::Geometry::Polygon2D a{{0, 0}, {10, 0}, {0, 10}};
    const Types::Geometry::Polygon2D b{{6, 6}, {10, 6}, {10, 10}};
    const Types::Geometry::Polygon2D c{{4, 4}, {10, 4}, {10, 10}};
    EXPECT_FALSE(service.DoPolygonsIntersect(a, b));
    EXPECT_TRUE(service.DoPolygonsIntersect(a, c));
    // A polygon without points is rejected with an exception instead of being reported as not
    // intersecting.
    EXPECT_THROW(service.DoPolygonsIntersect(a, Types::Geometry::Polygon2D()), Diagnostics::InvalidOperationException);
}

TEST_F(Win2dGeometryServiceTest, UnknownStylesOrWeightsHaveNoValidConversion)
{
    try {
        // The cast passes a weight that the service is expected to refuse. If nothing is thrown,
        // the next line fails the test; an exception of another type isn't caught here and fails
        // it as well.
        Text(QStringLiteral("x"), QStringLiteral("Liberation Sans"), 12, 100, 20, static_cast<GeoEnum::FontWeight>(7));
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No valid conversion"));
    }
}

TEST_F(Win2dGeometryServiceTest, ArcsBecomeCurvesOnTheirEllipse)
{
    auto figure = std::make_shared<PathFigure2D>();
    figure->SetStartPoint({0, 0});
    // The end points are 20 apart, which is the diameter for radius 10, so the arc is a half
    // circle: 20 wide and 10 high. The box is the same size whichever side the arc bulges to.
    figure->AppendArc(Point2D(20, 0), 10, GeoEnum::RotationDirection::CounterClockwise, false);
    PathGeometry2D geometry;
    geometry.Figures().push_back(figure);
    const auto box = BoundsOf(geometry);
    EXPECT_NEAR(box.Width(), 20, 1e-6);
    // The looser tolerance allows for Bézier curves, which can only approximate a circle.
    EXPECT_NEAR(box.Height(), 10, 1e-3);
}

TEST_F(Win2dGeometryServiceTest, AMeasuredTextWrapsAtItsWidthAndGrowsByLines)
{
    const Win2dGeometryService service;
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    // A width of 0 means no wrapping, so this is the size of the text on a single line.
    const auto free = service.MeasureTextSize(text, QStringLiteral("Arial"), 12, 0);
    const auto wrapped = service.MeasureTextSize(text, QStringLiteral("Arial"), 12, 60);
    EXPECT_EQ(free.MinX(), 0);
    EXPECT_EQ(free.MinY(), 0);
    EXPECT_GT(free.MaxX(), 60);
    // One line is 1.12 × 12 = 13.44 high.
    EXPECT_NEAR(free.MaxY(), 1.12 * 12, 1e-9);
    EXPECT_LE(wrapped.MaxX(), 60);
    // At least two lines, 26.88 high; the small allowance keeps rounding from failing a text of
    // exactly two.
    EXPECT_GT(wrapped.MaxY(), 2 * 1.12 * 12 - 1e-9);
    // A larger size takes more room; nothing to measure takes none.
    EXPECT_GT(service.MeasureTextSize(text, QStringLiteral("Arial"), 24, 0).MaxX(), free.MaxX());
    // An empty text has no width even when a wrap width is given, and a font size of 0 gives no
    // height.
    EXPECT_EQ(service.MeasureTextSize(QString(), QStringLiteral("Arial"), 12, 60).MaxX(), 0);
    EXPECT_EQ(service.MeasureTextSize(text, QStringLiteral("Arial"), 0, 60).MaxY(), 0);
}

} // namespace

} // namespace win2d_geometry_service_test
} // namespace Kestrova::Shared::Canvas::Services::Geometry
