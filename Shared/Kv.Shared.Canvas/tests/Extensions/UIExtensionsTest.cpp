/*
 * Checks conversions between the portable geometry, colour, text and enumeration types and their
 * Qt counterparts, mostly by comparing a converted value with a hand-worked result or by
 * converting it back. The drawing tests paint into a QImage inside an inner scope, so the painter
 * has ended before pixels are read, and then probe single pixels or count dark ones. The Qt Quick
 * tests put an item in a test window, then grab the window, send it touches or turn the item back
 * into a path element. Refused input is tested by catching the exception and comparing its
 * parameter name or message. The display attributes specialised for AnimationAxis further down
 * must stay ahead of the tests that look them up.
 */
#include "Kv.Shared.Canvas/Converters/SolidColorBrushConverter.h"
#include "Kv.Shared.Canvas/Extensions/CanvasGeometryExtensions.h"
#include "Kv.Shared.Canvas/Extensions/EnumerationExtensions.h"
#include "Kv.Shared.Canvas/Extensions/Enums.h"
#include "Kv.Shared.Canvas/Extensions/MatrixExtensions.h"
#include "Kv.Shared.Canvas/Extensions/TextAlignmentExtensions.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include "Kv.Shared.Types/Geometry/Arc2D.h"
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathTextReader.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

using namespace Kestrova::Shared::Canvas::Extensions;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Document::Geometry::Elements::Path2D;
using Kestrova::Shared::Document::Geometry::Elements::Text2D;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathFigure2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::UFloat;
namespace E = Kestrova::Shared::Types::Geometry::Enumerations;
using U = UIExtensions;

// Stands for an undefined coordinate or size in the tests of invalid input.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The portable rectangle is built from its edges and QRectF from a corner and a size, so (10, 20,
// 30, 60) has to become width 30 - 10 = 20 and height 60 - 20 = 40.
TEST(UIExtensionsTest, RectanglesCrossUnchangedAndBack)
{
    const Rectangle2D portable(10, 20, 30, 60);
    const QRectF system = U::ToSystem(portable);
    EXPECT_EQ(system, QRectF(10, 20, 20, 40));
    EXPECT_EQ(U::ToPortable(system), portable);

    // An inverted framework rectangle still comes back normalised.
    const Rectangle2D inverted = U::ToPortable(QRectF(QPointF(30, 60), QPointF(10, 20)));
    // The framework rectangle here has width -20 and height -40; the conversion must order the
    // edges again, so left becomes 10 and right 30.
    EXPECT_EQ(inverted, portable);

    // Just the right edge is NaN. The height alone would be 8 - 6 = 2, yet both sides are expected
    // to be 0, so one undefined edge empties the whole rectangle.
    const QRectF invalid = U::ToSystem(Rectangle2D(5, 6, NaN, 8));
    EXPECT_EQ(invalid.width(), 0);
    EXPECT_EQ(invalid.height(), 0);
}

TEST(UIExtensionsTest, PointsAndMatricesKeepTheirValues)
{
    EXPECT_EQ(U::ToSystem(Point2D(1.5, -2)), QPointF(1.5, -2));
    EXPECT_EQ(U::ToPortable(U::ToWin2D(Point2D(0.25, 4))), Point2D(0.25, 4));
    // The mode is set to something other than None so that its loss on the way through QTransform
    // shows below.
    const Matrix2D m(1, 2, 3, 4, 5, 6, Kestrova::Shared::Types::Geometry::TransformationMode::Scale);
    // With row vectors (1, 1) maps to (1 + 3 + 5, 2 + 4 + 6) = (9, 12); a transposed conversion
    // would give another point.
    const QTransform t = U::ToSystem(m);
    EXPECT_EQ(t, QTransform(1, 2, 3, 4, 5, 6));
    const Matrix2D back = U::ToPortable(t);
    EXPECT_EQ(back, m);
    // QTransform has no place for the composition mode, so it comes back as None. The matrices
    // still compare equal above, which means their equality does not weigh the mode.
    EXPECT_EQ(back.Composition(), Kestrova::Shared::Types::Geometry::TransformationMode::None);
    // Row vectors on both sides: the point maps alike.
    EXPECT_EQ(t.map(QPointF(1, 1)), U::ToSystem(Point2D(1, 1).Transform(m)));
}

// Pairs a conversion that must fail with the parameter name its exception has to carry.
struct OutOfRangeCase
{
    // The name as the converter reports it, not the name of the enumeration type.
    const char* parameter;
    // Wrapped in a function so that the exception is raised inside the loop's try block and not
    // while the table is built.
    std::function<void()> call;
};

TEST(UIExtensionsTest, MapFailuresNameTheirParameter)
{
    // The casts make values that the maps have to refuse. Normal is different: it is a real member
    // of the enumeration, and the blend mode map still rejects it.
    const std::vector<OutOfRangeCase> cases = {
        {"lineJoin", [] { U::ToWin2D(static_cast<E::LineJoin>(9)); }},
        {"capStyle", [] { U::ToWin2D(static_cast<E::CapStyle>(9)); }},
        {"alignment", [] { U::ToSystem(static_cast<E::CharacterAlignment>(9)); }},
        {"blendMode", [] { U::ToWin2D(E::BlendMode2D::Normal); }},
        {"blendMode", [] { U::ToWin2D(static_cast<E::BlendMode2D>(40)); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << c.parameter << " did not fail";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.parameter));
        }
    }
}

TEST(UIExtensionsTest, EnumerationMaps)
{
    EXPECT_EQ(U::ToWin2D(E::BlendMode2D::Multiply), QPainter::CompositionMode_Multiply);
    EXPECT_EQ(U::ToWin2D(E::BlendMode2D::SoftLight), QPainter::CompositionMode_SoftLight);
    // Qt has no luminosity composition mode; the map answers with plain SourceOver here instead of
    // throwing as it does for Normal.
    EXPECT_EQ(U::ToWin2D(E::BlendMode2D::Luminosity), QPainter::CompositionMode_SourceOver);
    EXPECT_EQ(U::ToWin2D(E::FillRule2D::Nonzero), Qt::WindingFill);
    EXPECT_EQ(U::ToWin2D(E::FillRule2D::EvenOdd), Qt::OddEvenFill);
    EXPECT_EQ(U::ToWin2D(E::LineJoin::Bevel), Qt::BevelJoin);
    EXPECT_EQ(U::ToWin2D(E::CapStyle::Square), Qt::SquareCap);
    EXPECT_EQ(U::ToSystem(E::CharacterAlignment::Center), Qt::AlignHCenter);

    EXPECT_EQ(FontWeightExtensions::ToWinUI(E::FontWeight::Bold), 700);
    EXPECT_EQ(FontWeightExtensions::ToWinUI(E::FontWeight::Normal), 400);
    EXPECT_EQ(FontStyleExtensions::ToWinUI(E::FontStyle::Italic), QFont::StyleItalic);
    // Names are matched with their case. "center" is therefore unknown and falls back to Left
    // without an error, while "Center" below is found.
    EXPECT_EQ(HorizontalAlignmentExtensions::ToHorizontalAlignment("center"), E::HorizontalAlignment::Left);
    EXPECT_EQ(HorizontalAlignmentExtensions::ToHorizontalAlignment("Center"), E::HorizontalAlignment::Center);
    EXPECT_EQ(VerticalAlignmentExtensions::ToVerticalAlignment("Bottom"), E::VerticalAlignment::Bottom);
    // The vertical map has its own fallback: an unmatched name gives Top.
    EXPECT_EQ(VerticalAlignmentExtensions::ToVerticalAlignment("bottom"), E::VerticalAlignment::Top);
}

TEST(UIExtensionsTest, AlignmentAndFontMapsRefuseOtherValues)
{
    // These maps report failure by a shared message, so the message is compared here and not a
    // parameter name.
    const std::vector<std::function<void()>> calls = {
        [] { HorizontalAlignmentExtensions::ToWin2D(static_cast<E::HorizontalAlignment>(7)); },
        [] { VerticalAlignmentExtensions::ToWinUI(static_cast<E::VerticalAlignment>(7)); },
        [] { FontWeightExtensions::ToWinUI(static_cast<E::FontWeight>(7)); },
        [] { FontStyleExtensions::ToWinUI(static_cast<E::FontStyle>(7)); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("No valid conversion"));
        }
    }
}

TEST(UIExtensionsTest, HsvOfPrimariesAndGrey)
{
    // Hue is in degrees; saturation, value and alpha run from 0 to 1.
    struct Case { ColorComponents color; double h, s, v, a; };
    // Magenta is the case that tests wrapping: taken from the red sector its hue would be -60
    // degrees, which must come out as 300. Grey has no hue or saturation, so both are 0, and its
    // zero alpha must not disturb the value of 128 / 255.
    const std::vector<Case> cases = {
        {ColorComponents(255, 0, 0), 0, 1, 1, 1},
        {ColorComponents(0, 255, 0), 120, 1, 1, 1},
        {ColorComponents(0, 0, 255), 240, 1, 1, 1},
        {ColorComponents(255, 0, 255), 300, 1, 1, 1},
        {ColorComponents(128, 128, 128, 0), 0, 0, 128 / 255.0, 0},
    };
    for (const auto& c : cases) {
        const HsvColor hsv = U::ToHSV(c.color);
        EXPECT_NEAR(hsv.H, c.h, 1e-9);
        EXPECT_NEAR(hsv.S, c.s, 1e-9);
        EXPECT_NEAR(hsv.V, c.v, 1e-9);
        EXPECT_NEAR(hsv.A, c.a, 1e-9);
    }
}

TEST(UIExtensionsTest, PackageVersionsHaveFourParts)
{
    EXPECT_EQ(U::ToReadableString(QVersionNumber({6, 48, 2, 0})), QStringLiteral("6.48.2.0"));
    // A version with two segments is filled up with zeros, so callers can rely on four parts.
    EXPECT_EQ(U::ToReadableString(QVersionNumber(1, 2)), QStringLiteral("1.2.0.0"));
}

TEST(UIExtensionsTest, MatrixOperationsApplyAfterTheExisting)
{
    // QTransform's own translate and rotate act before the existing matrix, whereas these helpers
    // act after it. The origin moves to (10, 0) and the quarter turn then takes it to (0, 10); in
    // the opposite order it would end at (10, 0).
    const QTransform moved = MatrixExtensions::Translate(QTransform(), 10, 0);
    const QTransform rotated = MatrixExtensions::Rotate(moved, 90);
    // Translated first, then turned a quarter about the origin.
    const QPointF p = rotated.map(QPointF(0, 0));
    EXPECT_NEAR(p.x(), 0, 1e-9);
    EXPECT_NEAR(p.y(), 10, 1e-9);
    // 450 degrees is a quarter turn too.
    EXPECT_TRUE(qFuzzyCompare(MatrixExtensions::Rotate(moved, 450).map(QPointF(0, 0)).y(), 10.0));
    // Scaling about (5, 5) leaves that point fixed. (6, 6) lies one unit away on both axes, so it
    // lands on (5 + 2, 5 + 3) = (7, 8).
    const QTransform about = MatrixExtensions::ScaleAt(QTransform(), 2, 3, 5, 5);
    EXPECT_EQ(about.map(QPointF(5, 5)), QPointF(5, 5));
    EXPECT_EQ(about.map(QPointF(6, 6)), QPointF(7, 8));
    // The scale entry is rounded to two decimals, but the translation keeps its full precision.
    const QTransform rounded = MatrixExtensions::Round(QTransform(1.23456, 0, 0, 1, 7.77777, 0), 2);
    EXPECT_DOUBLE_EQ(rounded.m11(), 1.23);
    EXPECT_DOUBLE_EQ(rounded.dx(), 7.77777);
    // The determinant is 1 * 4 - 2 * 2 = 0, so this matrix flattens the plane onto a line and
    // cannot be undone.
    EXPECT_FALSE(MatrixExtensions::HasInverse(QTransform(1, 2, 2, 4, 0, 0)));
    EXPECT_TRUE(MatrixExtensions::HasInverse(QTransform()));
}

// A white image the drawings go on, saved for a look.
class UIExtensionsTestDrawing : public ::testing::Test
{
protected:
    // White gives qGray 255, so a fresh image counts no dark pixels and ink found later comes from
    // the drawing under test.
    UIExtensionsTestDrawing() : image(200, 100, QImage::Format_ARGB32_Premultiplied) { image.fill(Qt::white); }

    // The result of saving is not looked at, so a test's outcome does not depend on whether the
    // picture could be written.
    void Save(const char* name) { image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(name)); }

    // Counts the pixels darker than mid grey, which lets antialiased edges fall on one side or the
    // other. The area has to lie inside the image, because QImage::pixel has no valid answer for
    // outside coordinates.
    int DarkPixels(const QRect& area) const
    {
        int count = 0;
        // QRect::bottom() is top + height - 1, the last row that belongs to the area, hence the
        // inclusive comparison here and for the columns.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) < 128;
        return count;
    }

    // Tests read or copy this after their painter's scope has closed. A copy shares the pixels
    // until the next painting, when Qt detaches the two, so it works as a snapshot.
    QImage image;
};

// Builds an open figure with a single line segment. The figure holds the start point and the
// segment just its end.
std::shared_ptr<PathGeometry2D> Line(Point2D from, Point2D to)
{
    auto figure = std::make_shared<PathFigure2D>(from);
    figure->Segments().push_back(std::make_shared<Kestrova::Shared::Types::Geometry::LineSegment2D>(to));
    return std::make_shared<PathGeometry2D>(figure);
}

TEST_F(UIExtensionsTestDrawing, DashedPathLeavesGapsAndTransparentFillDrawsNothing)
{
    Path2D path;
    path.SetData(Line({10, 50}, {190, 50}));
    path.SetStroke(ColorComponents(0, 0, 0));
    path.SetFill(ColorComponents(255, 0, 0, 0));
    path.SetStrokeThickness(UFloat(4.0f));
    // The pattern counts in stroke widths: 2 * 4 = 8 pixels of dash, then 8 of gap, starting at x
    // = 10.
    path.SetDashedPattern(QList<double>{2, 2});
    {
        QPainter painter(&image);
        U::Draw(painter, path);
    }
    Save("ui-extensions-dashes.png");
    // Dashes of 8 pixels, gaps of 8: about half the line is ink.
    const int ink = DarkPixels(QRect(10, 49, 180, 2));
    EXPECT_GT(ink, 100);
    EXPECT_LT(ink, 260);
    // The first dash runs from x = 10 to 18 and the first gap from 18 to 26, so 14 and 22 are
    // their middles.
    EXPECT_EQ(qGray(image.pixel(14, 50)), 0);
    EXPECT_EQ(qGray(image.pixel(22, 50)), 255);

    // A transparent fill with no stroke leaves the image as it was.
    const QImage before = image;
    // The snapshot just taken already holds the dashed line; the comparison at the end asks
    // whether the image changed since then, not whether it is blank.
    Path2D square;
    auto figure = std::make_shared<PathFigure2D>(Point2D(20, 60));
    for (const Point2D p : {Point2D(80, 60), Point2D(80, 90), Point2D(20, 90)})
        figure->Segments().push_back(std::make_shared<Kestrova::Shared::Types::Geometry::LineSegment2D>(p));
    figure->SetIsClosed(true);
    square.SetData(std::make_shared<PathGeometry2D>(figure));
    square.SetFill(ColorComponents(0, 0, 0, 0));
    {
        QPainter painter(&image);
        U::Draw(painter, square);
        // Calls the fill directly as well, so that full transparency is also tested without the
        // element drawing in front of it.
        U::FillGeometry(painter, U::ToWin2D(*square.Data()), ColorComponents(0, 0, 0, 0));
    }
    EXPECT_EQ(image, before);
}

TEST_F(UIExtensionsTestDrawing, TextIsUprightInAYUpFrameAndThePainterTransformIsKept)
{
    Text2D text;
    text.SetText(QStringLiteral("T"));
    text.SetFontFamily(QStringLiteral("DejaVu Sans"));
    text.SetFontSize(UFloat(60.0f));
    text.SetLineHeight(UFloat(70.0f));
    text.SetFill(ColorComponents(0, 0, 0));
    QTransform afterwards;
    {
        QPainter painter(&image);
        // The page frame: y up, so the drawing is flipped onto the image.
        painter.setTransform(QTransform(1, 0, 0, -1, 0, 100));
        // Under this frame page y maps to image row 100 - y, which would turn glyphs upside down,
        // so the drawing has to flip the text back locally.
        U::Draw(painter, text);
        // Taken while the painter is still active, as it shows whether Draw put back the caller's
        // transform after its own changes.
        afterwards = painter.transform();
    }
    Save("ui-extensions-text.png");
    EXPECT_EQ(afterwards, QTransform(1, 0, 0, -1, 0, 100));
    // A "T" upright has its bar above its stem: find the rows with ink.
    int top = -1, bottom = -1;
    // After the loop top and bottom are the first and last rows with ink, or both -1 if nothing
    // was drawn.
    for (int y = 0; y < image.height(); ++y) {
        if (DarkPixels(QRect(0, y, 100, 1)) > 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    // Stops the test when there is no ink, since the two row strips below are placed from top and
    // bottom.
    ASSERT_GE(top, 0);
    // Three rows at the upper end of the ink are weighed against three at the lower end. An
    // upright T has its wide bar in the first strip and the narrow stem in the second; a mirrored
    // one would swap the counts.
    const int barInk = DarkPixels(QRect(0, top, 100, 3));
    const int stemInk = DarkPixels(QRect(0, bottom - 2, 100, 3));
    EXPECT_GT(barInk, 2 * stemInk);

    // Transparent fill and no stroke: nothing at all.
    const QImage before = image;
    // The image still shows the T from before, and this second drawing has to leave it exactly so.
    text.SetFill(ColorComponents(0, 0, 0, 0));
    {
        QPainter painter(&image);
        U::Draw(painter, text);
    }
    EXPECT_EQ(image, before);
}

TEST_F(UIExtensionsTestDrawing, TargetSizesAreClampedAndEmptySizesGiveNoImage)
{
    // A zero or NaN side gives a null image, which callers can test for before they open a painter
    // on it.
    EXPECT_TRUE(U::CreateTarget(0, 10, 1).isNull());
    EXPECT_TRUE(U::CreateTarget(NaN, 10, 1).isNull());
    // The width is cut to the limit of 64, while the height is 2 times the factor 2 = 4 and stays
    // below it. Without the limit the huge width could not be allocated.
    const QImage big = U::CreateTarget(1e12, 2, 2, true, 64);
    ASSERT_FALSE(big.isNull());
    EXPECT_EQ(big.width(), 64);
    EXPECT_EQ(big.height(), 4);
    EXPECT_EQ(big.format(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so a zero pixel shows that the target was cleared to
    // full transparency.
    EXPECT_EQ(big.pixel(0, 0), 0u);
}

TEST(UIExtensionsTest, SvgPathDataKeepsArcsAndSkipsEmptyFigures)
{
    namespace G = Kestrova::Shared::Types::Geometry;
    PathGeometry2D geometry;
    auto figure = std::make_shared<PathFigure2D>(Point2D(0, 0));
    figure->Segments().push_back(std::make_shared<G::LineSegment2D>(Point2D(10, 0)));
    // The segment constructors take the end point first and the control points after it, whereas
    // SVG writes the end point last: this becomes "C 11 1 12 2 13 3".
    figure->Segments().push_back(std::make_shared<G::BezierSegment2D>(Point2D(13, 3), Point2D(11, 1), Point2D(12, 2)));
    figure->Segments().push_back(std::make_shared<G::QuadraticBezierSegment2D>(Point2D(15.5, 5), Point2D(14, 4)));
    figure->Segments().push_back(std::make_shared<G::ArcSegment2D>(
        Point2D(20, 5), 3, 2, Kestrova::Shared::Types::Numerics::Angle(std::numbers::pi / 2), true,
        E::RotationDirection::Clockwise));
    figure->SetIsClosed(true);
    geometry.Figures().push_back(figure);
    geometry.Figures().push_back(std::make_shared<PathFigure2D>(Point2D(99, 99)));
    // The arc reads as radii 3 and 2, a rotation of 90 degrees from pi / 2 radians, the large
    // flag, the sweep flag and the end point. The second figure at (99, 99) has no segments and
    // must leave no trace in the text.
    EXPECT_EQ(U::ToSystem(geometry), QStringLiteral("M 0 0 L 10 0 C 11 1 12 2 13 3 Q 14 4 15.5 5 A 3 2 90 1 1 20 5 Z"));
    // A Qt path keeps the empty figure as a move.
    EXPECT_EQ(U::ToWin2D(geometry).elementCount() > 0, true);
}

TEST(UIExtensionsTest, DebugDotsMarkStartEndAndControlPoints)
{
    namespace G = Kestrova::Shared::Types::Geometry;
    PathGeometry2D geometry;
    auto figure = std::make_shared<PathFigure2D>(Point2D(10, 10));
    figure->Segments().push_back(std::make_shared<G::LineSegment2D>(Point2D(40, 10)));
    figure->Segments().push_back(std::make_shared<G::BezierSegment2D>(Point2D(80, 40), Point2D(50, 30), Point2D(70, 30)));
    // A half turn: the ellipse's centre is the chord's middle.
    figure->Segments().push_back(std::make_shared<G::ArcSegment2D>(
        Point2D(120, 40), 20, 20, Kestrova::Shared::Types::Numerics::Angle(), false, E::RotationDirection::Clockwise));
    geometry.Figures().push_back(figure);
    QImage image(140, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Without antialiasing a dot's pixels carry its exact colour, which the equality checks
        // below depend on.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The first colour marks the figure's start, the second the end of the line and the third
        // the ends of the curve and of the arc.
        U::Debug(painter, geometry, ColorComponents(255, 0, 0), ColorComponents(0, 255, 0), ColorComponents(0, 0, 255),
                 ColorComponents(0, 0, 0), ColorComponents(0, 0, 0));
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(40, 10), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(80, 40), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(120, 40), QColor(0, 0, 255));
    // Halfway along the line nothing is painted: the dots mark points and do not trace the path.
    EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::white));
}

TEST(UIExtensionsTest, QuadsAndPainterPathsCrossBack)
{
    const Kestrova::Shared::Types::Geometry::TextQuad2D quad(Point2D(0, 0), Point2D(10, 0), Point2D(10, 5),
                                                             Point2D(0, 5));
    const QPainterPath polygon = U::ToWin2D(quad);
    EXPECT_TRUE(polygon.contains(QPointF(5, 2.5)));
    EXPECT_FALSE(polygon.contains(QPointF(11, 2.5)));
    QPainterPath path;
    // QPainterPath starts with odd-even filling, so setting the other rule shows that the rule is
    // carried over and not just left at its default.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(1, 2);
    path.lineTo(3, 4);
    path.cubicTo(5, 6, 7, 8, 9, 10);
    const auto portable = CanvasGeometryExtensions::ToPortable(path);
    // The pointer is dereferenced next, so an empty result has to end the test here.
    ASSERT_TRUE(portable);
    EXPECT_EQ(portable->FillRule(), E::FillRule2D::Nonzero);
    // Comparing painter paths covers the fill rule as well as the elements.
    EXPECT_EQ(U::ToWin2D(*portable), path);
}

TEST(UIExtensionsTest, PathElementBecomesAShapeItem)
{
    Kestrova::Testing::QuickWindow window(120, 80);
    Path2D path;
    auto figure = std::make_shared<PathFigure2D>(Point2D(10, 10));
    for (const Point2D p : {Point2D(60, 10), Point2D(60, 40), Point2D(10, 40)})
        figure->Segments().push_back(std::make_shared<Kestrova::Shared::Types::Geometry::LineSegment2D>(p));
    figure->SetIsClosed(true);
    path.SetData(std::make_shared<PathGeometry2D>(figure));
    path.SetFill(ColorComponents(0, 128, 0));
    // The square spans x = 10 to 60 and is moved to 30 to 80. The pixel at x = 50 is then inside,
    // while x = 20, which the unmoved square would cover, has to stay free of the fill.
    path.SetTransform(Matrix2D::CreateTranslation(20, 0));
    QQuickItem* shape = U::ToSystem(path, window.Engine, window.Root());
    ASSERT_NE(shape, nullptr);
    // Renders the scene, so the check covers what Qt Quick shows and not merely the item's
    // properties.
    const QImage grab = window.Window->grabWindow();
    grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath("ui-extensions-shape.png"));
    EXPECT_EQ(grab.pixelColor(50, 25), QColor(0, 128, 0));
    EXPECT_NE(grab.pixelColor(20, 25), QColor(0, 128, 0));
    // Deleted while the window still exists; the item then leaves its parent, and the window's
    // teardown does not meet it again.
    delete shape;
}

} // namespace

namespace {

// How near the painted path comes to p, sampled finely along its curves.
double DistanceToPath(const QPainterPath& path, Point2D p)
{
    // Starting at infinity lets the first sample become the best one.
    double best = std::numeric_limits<double>::infinity();
    // The longest round arc below is three quarters of a circle of radius 2, about 9.4 long, so
    // neighbouring samples lie roughly 0.002 apart. That is well under the 0.01 the test allows.
    constexpr int Samples = 4000;
    // The inclusive bound brings in both ends of the path, giving 4001 samples.
    for (int i = 0; i <= Samples; ++i) {
        const QPointF q = path.pointAtPercent(static_cast<double>(i) / Samples);
        best = std::min(best, std::hypot(q.x() - p.X(), q.y() - p.Y()));
    }
    return best;
}

} // namespace

TEST(UIExtensionsTest, PaintedArcsRunWhereTheArcAndItsSvgSweepFlagSay)
{
    namespace G = Kestrova::Shared::Types::Geometry;
    using Kestrova::Shared::Types::Numerics::Angle;
    // From (0, 0) to (2, 2) on radius 2 the four flag pairs pick the two
    // centres (0, 2) and (2, 0); a point of each arc tells them apart.
    const struct {
        bool isLarge;
        E::RotationDirection direction;
        double radiusX, radiusY, degrees;
        // Worked out by hand for the rows without rotation; the turned ellipses leave them empty,
        // and the loop does not read them there.
        Point2D centre, through;
        // The flag as it must appear in the SVG text, "1" for clockwise.
        const char* sweepFlag;
    } cases[] = {
        {false, E::RotationDirection::Clockwise, 2, 2, 0, {0, 2}, {std::sqrt(2.0), 2 - std::sqrt(2.0)}, "1"},
        {true, E::RotationDirection::Clockwise, 2, 2, 0, {2, 0}, {2 + std::sqrt(2.0), -std::sqrt(2.0)}, "1"},
        {false, E::RotationDirection::CounterClockwise, 2, 2, 0, {2, 0}, {2 - std::sqrt(2.0), std::sqrt(2.0)}, "0"},
        {true, E::RotationDirection::CounterClockwise, 2, 2, 0, {0, 2}, {-std::sqrt(2.0), 2 + std::sqrt(2.0)}, "0"},
        // Radii too small grow until the chord is a diameter.
        {false, E::RotationDirection::Clockwise, 0.5, 0.5, 0, {1, 1}, {2, 0}, "1"},
        {false, E::RotationDirection::CounterClockwise, 0.5, 0.5, 0, {1, 1}, {0, 2}, "0"},
        // A turned ellipse: its point is the shared resolver's.
        {false, E::RotationDirection::Clockwise, 3, 1.5, 30, {}, {}, "1"},
        {true, E::RotationDirection::CounterClockwise, 3, 1.5, 30, {}, {}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("large %1 direction %2 radii %3 %4")
                         .arg(c.isLarge)
                         .arg(static_cast<int>(c.direction))
                         .arg(c.radiusX)
                         .arg(c.radiusY)
                         .toStdString());
        const auto angle = Angle::FromDegrees(c.degrees);
        // Serves as the reference for the rest of the loop: first it is checked against the
        // hand-worked points, then the painted paths are checked against it.
        const G::Arc2D resolved(Point2D(0, 0), Point2D(2, 2), c.radiusX, c.radiusY, angle, c.isLarge, c.direction);
        EXPECT_EQ(G::Arc2D::SweepFlag(c.direction), std::string_view(c.sweepFlag) == "1");
        EXPECT_EQ(G::Arc2D::FromSweepFlag(G::Arc2D::SweepFlag(c.direction)), c.direction);
        // For the first row the centre is (0, 2), and the middle of the arc lies 2 away from it
        // along the diagonal, at (sqrt 2, 2 - sqrt 2). With radii of 0.5 the chord of 2 * sqrt 2
        // makes them grow to sqrt 2 around (1, 1).
        if (c.degrees == 0) {
            EXPECT_NEAR(resolved.Ellipse().Center().X(), c.centre.X(), 1e-9);
            EXPECT_NEAR(resolved.Ellipse().Center().Y(), c.centre.Y(), 1e-9);
            EXPECT_NEAR(resolved.Interpolate(0.5).DistanceTo(c.through), 0, 1e-9);
        }

        PathGeometry2D geometry;
        auto figure = std::make_shared<PathFigure2D>(Point2D(0, 0));
        figure->Segments().push_back(
            std::make_shared<G::ArcSegment2D>(Point2D(2, 2), c.radiusX, c.radiusY, angle, c.isLarge, c.direction));
        geometry.Figures().push_back(figure);

        // The painted path, from both converters, runs on the resolved arc.
        QPainterPath appended;
        // An arc segment stores its end but not its start; AddArc continues from the path's
        // current position, so that has to be set first.
        appended.moveTo(0, 0);
        U::AddArc(appended, static_cast<const G::ArcSegment2D&>(*figure->Segments().front()));
        for (const QPainterPath& painted : {U::ToWin2D(geometry), appended}) {
            // Three inner points tell the right arc from the others through the same two ends. The
            // tolerance takes in the curve approximation and the sampling.
            for (const double t : {0.25, 0.5, 0.75})
                EXPECT_LT(DistanceToPath(painted, resolved.Interpolate(t)), 0.01) << t;
            EXPECT_NEAR(painted.currentPosition().x(), 2, 1e-9);
            EXPECT_NEAR(painted.currentPosition().y(), 2, 1e-9);
        }

        // The shape's SVG data carries the flag and reads back the same.
        const QString svg = U::ToSystem(geometry);
        // The text is "M 0 0 A rx ry rotation large sweep x y", so splitting at the spaces puts
        // the sweep flag at index 8.
        EXPECT_EQ(svg.split(QLatin1Char(' ')).at(8), QString::fromLatin1(c.sweepFlag)) << svg.toStdString();
        std::vector<std::shared_ptr<PathFigure2D>> read;
        G::PathTextReader::Read(svg, read);
        // Both sizes are asserted because front() on an empty list is undefined.
        ASSERT_EQ(read.size(), 1u);
        ASSERT_EQ(read.front()->Segments().size(), 1u);
        const auto& back = static_cast<const G::ArcSegment2D&>(*read.front()->Segments().front());
        EXPECT_EQ(back.Direction(), c.direction);
        EXPECT_EQ(back.IsLarge(), c.isLarge);
    }
}

namespace {

// Keeps what the conversion makes of the touch points it receives.
class TouchRecorder final : public QQuickItem
{
public:
    // Qt Quick does not deliver touch events to an item that has not opted in.
    explicit TouchRecorder(QQuickItem* parent) : QQuickItem(parent) { setAcceptTouchEvents(true); }

    // Kept in order of arrival, so the front entry is the press.
    std::vector<Kestrova::Shared::Canvas::Model::UI::Pointer::PointerInput> Inputs;

protected:
    // Converts during delivery, while the points' positions are relative to this item.
    void touchEvent(QTouchEvent* event) override
    {
        for (const QEventPoint& point : event->points())
            Inputs.push_back(UIExtensions::ToPortable(point));
        // Accepting keeps the touch with this item, so its later events arrive here too.
        event->accept();
    }
};

} // namespace

TEST(UIExtensionsTest, PointerPointsBecomeInputOfTheirDevicesKind)
{
    using Kestrova::Shared::Canvas::Model::UI::Pointer::PointerType;
    // The conversion gets no more than an event point, so the kind of input has to come from the
    // device behind it. This one declares itself a pen with pressure.
    const QPointingDevice pen(QStringLiteral("pen"), 11, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position
                                  | QInputDevice::Capability::Pressure, 1, 3);
    const QPointF at(12.5, 30);

    QTabletEvent tablet(QEvent::TabletMove, &pen, at, at, 0.25, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::NoButton,
                        Qt::NoButton);
    QMouseEvent mouse(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    const struct {
        const char* name;
        // A reference into the event's own list; the tablet and mouse events must therefore
        // outlive this table.
        const QEventPoint& point;
        PointerType type;
        float pressure;
    } cases[] = {
        {"pen", tablet.points().front(), PointerType::Pen, 0.25F},
        {"mouse", mouse.points().front(), PointerType::Mouse, static_cast<float>(mouse.points().front().pressure())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto input = U::ToPortable(c.point);
        EXPECT_EQ(input.Type, c.type);
        EXPECT_EQ(input.PointerId, static_cast<std::uint32_t>(c.point.id()));
        EXPECT_EQ(input.Point, Point2D(12.5, 30));
        EXPECT_FLOAT_EQ(input.Pressure.Value(), c.pressure);
    }

    // A finger on an item: its position there.
    Kestrova::Testing::QuickWindow window(100, 80);
    // Passing the root as parent also gives it ownership, so the test does not delete this item.
    auto* item = new TouchRecorder(window.Root());
    item->setPosition({20, 10});
    item->setSize({60, 60});
    // The window has to be shown before touches can reach its items.
    window.Window->show();
    // Static, so the device is created once and lasts for the rest of the process.
    static QPointingDevice* const touch = QTest::createTouchDevice();
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // the press is delivered before the release is built. The point is in window coordinates: (32,
    // 40) minus the item's position (20, 10) gives the expected (12, 30).
    QTest::touchEvent(window.Window.get(), touch).press(7, QPoint(32, 40));
    QTest::touchEvent(window.Window.get(), touch).release(7, QPoint(32, 40));
    ASSERT_FALSE(item->Inputs.empty());
    EXPECT_EQ(item->Inputs.front().Type, PointerType::Touch);
    EXPECT_EQ(item->Inputs.front().Point, Point2D(12, 30));

    // A pressure of 1.5 lies beyond the portable range and has to be refused, not clamped.
    QTabletEvent pressed(QEvent::TabletMove, &pen, at, at, 1.5, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::NoButton,
                         Qt::NoButton);
    try {
        static_cast<void>(U::ToPortable(pressed.points().front()));
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Value must be between 0 and 1."));
    }
}

// The position is the contact's centre, so half the bounds go to either side: 100 - 20 = 80 and
// 100 + 20 = 120 across, 50 - 10 = 40 and 50 + 10 = 60 down. Bounds of zero are allowed and give
// an empty rectangle at the point.
TEST(UIExtensionsTest, ADialContactIsTheEllipseAroundIt)
{
    const struct {
        QPointF position;
        QSizeF bounds;
        Rectangle2D expected;
    } cases[] = {
        {{100, 50}, {40, 20}, Rectangle2D(80, 40, 120, 60)},
        {{0, 0}, {0, 0}, Rectangle2D(0, 0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U::ToPortable(DialScreenContact{c.position, c.bounds}), c.expected);
    // One negative side is enough for refusal, so width and height are tried separately.
    for (const QSizeF bad : {QSizeF(-1, 10), QSizeF(10, -1)}) {
        try {
            static_cast<void>(U::ToPortable(DialScreenContact{{5, 5}, bad}));
            FAIL() << "no error";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
        }
    }
}

TEST(UIExtensionsTest, ColoursBecomeSolidBrushes)
{
    using Kestrova::Shared::Canvas::Converters::SolidColorBrushConverter;
    const SolidColorBrushConverter converter;
    const struct {
        const char* name;
        QVariant value;
        // No colour means that the converter must return an invalid QVariant rather than throw or
        // pick a default brush.
        std::optional<QColor> brush;
    } cases[] = {
        {"colour", QVariant::fromValue(QColor(10, 20, 30, 40)), QColor(10, 20, 30, 40)},
        {"components", QVariant::fromValue(ColorComponents(10, 20, 30, 40)), QColor(10, 20, 30, 40)},
        {"number", QVariant(7), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant result = converter.Convert(c.value, QMetaType::QBrush, QVariant(), QStringLiteral("en"));
        // Asserted because the brush is read from the result next, and a mismatch would make that
        // reading meaningless.
        ASSERT_EQ(result.isValid(), c.brush.has_value());
        if (c.brush) {
            const auto brush = result.value<QBrush>();
            EXPECT_EQ(brush.style(), Qt::SolidPattern);
            EXPECT_EQ(brush.color(), *c.brush);
        }
    }
    // The conversion is one-way; going back throws whatever is passed.
    EXPECT_THROW(static_cast<void>(converter.ConvertBack(QVariant(), 0, QVariant(), QString())),
                 Kestrova::Shared::Diagnostics::NotSupportedException);
}

namespace Kestrova::Shared::Canvas::Extensions {

// Only X and Y say how they show.
template <>
struct EnumDisplayAttributes<AnimationAxis>
{
    // Supplies the long and the short name of a member, or nothing. C++ requires this
    // specialisation to be declared before the first use that would instantiate the general
    // template.
    static std::optional<DisplayAttribute> Of(AnimationAxis axis)
    {
        switch (axis) {
        case AnimationAxis::X:
            return DisplayAttribute{QStringLiteral("Horizontal"), QStringLiteral("H")};
        case AnimationAxis::Y:
            // The empty short name is deliberate data: it counts as given and is returned as it
            // is, without falling back to "Vertical" or "Y".
            return DisplayAttribute{QStringLiteral("Vertical"), QString()};
        // Z and numbers that are no member land here, which hands the choice of name back to the
        // caller.
        default:
            return std::nullopt;
        }
    }
};

} // namespace Kestrova::Shared::Canvas::Extensions

namespace {

TEST(EnumerationExtensionsTest, MembersComeInUnsignedOrder)
{
    using Kestrova::Shared::Canvas::Extensions::VisualPropertyType;
    using V = VisualPropertyType;
    // All is -1: the largest unsigned value.
    EXPECT_EQ(EnumerationExtensions::GetValues<V>(),
              (QList<V>{V::None, V::Opacity, V::Offset, V::Scale, V::Size, V::RotationAngleInDegrees, V::All}));
    // The list follows the numeric values, so CounterClockwise, the smaller one, comes first.
    EXPECT_EQ(EnumerationExtensions::GetValues<E::RotationDirection>(),
              (QList<E::RotationDirection>{E::RotationDirection::CounterClockwise, E::RotationDirection::Clockwise}));
}

TEST(EnumerationExtensionsTest, FlagsAreTheMembersAValueHolds)
{
    using Kestrova::Shared::Types::Geometry::TransformationMode;
    using T = TransformationMode;
    // None appears in each result, since a member without bits is held by any value. The other
    // flags come in member order, not in the order they were combined.
    const struct {
        T input;
        QList<T> flags;
    } cases[] = {
        {T::None, {T::None}},
        {T::Rotate | T::Scale, {T::None, T::Rotate, T::Scale}},
        {T::Translate | T::Rotate | T::Scale, {T::None, T::Translate, T::Rotate, T::Scale}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnumerationExtensions::GetFlags(c.input), c.flags) << static_cast<int>(c.input);
}

TEST(EnumerationExtensionsTest, DisplayNamesFallBackToTheMembersName)
{
    using Kestrova::Shared::Canvas::Extensions::AnimationAxis;
    const struct {
        AnimationAxis axis;
        const char* name;
        const char* shortName;
    } cases[] = {
        {AnimationAxis::X, "Horizontal", "H"},
        {AnimationAxis::Y, "Vertical", ""},
        {AnimationAxis::Z, "Z", "Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumerationExtensions::GetDisplayName(c.axis), QString::fromLatin1(c.name));
        EXPECT_EQ(EnumerationExtensions::GetShortDisplayName(c.axis), QString::fromLatin1(c.shortName));
    }
    // A number with no member behind it has no name either, so its digits are shown.
    EXPECT_EQ(EnumerationExtensions::GetDisplayName(static_cast<AnimationAxis>(9)), QStringLiteral("9"));
}

} // namespace

namespace {

// Sends a path with one segment of each of four kinds through a shape item and back. The style
// values differ from one another so that a lost or swapped property shows.
TEST(UIExtensionsTest, AShapeItemGivesBackItsPathElement)
{
    namespace G = Kestrova::Shared::Types::Geometry;
    Kestrova::Testing::QuickWindow window(120, 80);
    auto figure = std::make_shared<PathFigure2D>(Point2D(10, 10));
    figure->Segments().push_back(std::make_shared<G::LineSegment2D>(Point2D(60, 10)));
    figure->Segments().push_back(std::make_shared<G::BezierSegment2D>(Point2D(60, 40), Point2D(70, 20), Point2D(70, 30)));
    figure->Segments().push_back(std::make_shared<G::QuadraticBezierSegment2D>(Point2D(30, 45), Point2D(45, 50)));
    figure->Segments().push_back(std::make_shared<G::ArcSegment2D>(
        Point2D(10, 10), 20, 12, Kestrova::Shared::Types::Numerics::Angle::FromDegrees(30), true,
        E::RotationDirection::CounterClockwise));
    figure->SetIsClosed(true);
    auto geometry = std::make_shared<PathGeometry2D>(figure);
    geometry->SetFillRule(E::FillRule2D::Nonzero);
    Path2D path;
    path.SetData(geometry);
    path.SetFill(ColorComponents(0, 128, 0));
    path.SetStroke(ColorComponents(10, 20, 30, 200));
    path.SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(2.5F));
    path.SetLineJoin(E::LineJoin::Round);
    // A Qt shape path has a single cap style for both ends, so both caps are set alike; differing
    // ones could not be read back.
    path.SetStartCap(E::CapStyle::Square);
    path.SetEndCap(E::CapStyle::Square);
    path.SetMiterLimit(Kestrova::Shared::Types::Numerics::UDouble(3));
    path.SetTransform(Matrix2D::CreateTranslation(20, 5));
    path.SetSize(Kestrova::Shared::Types::Geometry::Dimensions(Kestrova::Shared::Types::Numerics::UDouble(80),
                                                               Kestrova::Shared::Types::Numerics::UDouble(60)));
    QQuickItem* shape = U::ToSystem(path, window.Engine, window.Root());
    ASSERT_NE(shape, nullptr);

    const auto back = U::ToPortable(*shape);
    ASSERT_TRUE(back->Data());
    // Comparing the SVG text checks commands, points and flags of all segments in one step. The
    // fill rule is not part of that text and is compared separately.
    EXPECT_EQ(U::ToSystem(*back->Data()), U::ToSystem(*geometry));
    EXPECT_EQ(back->Data()->FillRule(), E::FillRule2D::Nonzero);
    ASSERT_EQ(back->Data()->Figures().size(), 1u);
    // The cast relies on the last segment being the arc, as it was when the path was built.
    const auto& arc = static_cast<const G::ArcSegment2D&>(*back->Data()->Figures().front()->Segments().back());
    // The item's data carries the rotation in degrees, so 30 has to return as pi / 6, with a small
    // tolerance for the conversion.
    EXPECT_NEAR(arc.Angle().Radians(), std::numbers::pi / 6, 1e-12);
    EXPECT_EQ(arc.Direction(), E::RotationDirection::CounterClockwise);
    EXPECT_TRUE(arc.IsLarge());
    EXPECT_EQ(back->Fill(), path.Fill());
    EXPECT_EQ(back->Stroke(), path.Stroke());
    EXPECT_FLOAT_EQ(static_cast<float>(back->StrokeThickness()), 2.5F);
    EXPECT_EQ(back->LineJoin(), E::LineJoin::Round);
    EXPECT_EQ(back->StartCap(), E::CapStyle::Square);
    EXPECT_EQ(back->EndCap(), E::CapStyle::Square);
    EXPECT_DOUBLE_EQ(static_cast<double>(back->MiterLimit()), 3.0);
    EXPECT_TRUE(back->Transform().EqualTo(Matrix2D::CreateTranslation(20, 5), 1e-12));
    // The size is optional and is dereferenced below, so it has to be present.
    ASSERT_TRUE(back->Size());
    EXPECT_DOUBLE_EQ(static_cast<double>(back->Size()->Width()), 80.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(back->Size()->Height()), 60.0);
    delete shape;

    // Without a size the element has none; an item that is no shape fails.
    path.SetSize(std::nullopt);
    // A fresh item is made because the first one was deleted and had been built with the size
    // still set.
    shape = U::ToSystem(path, window.Engine, window.Root());
    EXPECT_FALSE(U::ToPortable(*shape)->Size());
    delete shape;
    // A bare item without path data: the conversion has to name its argument in an exception
    // instead of returning an empty element.
    QQuickItem plain;
    try {
        static_cast<void>(U::ToPortable(plain));
        // FAIL leaves the test function at once, and gtest's failure is not an exception, so the
        // catch below does not see it.
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("shape"));
    }
}

} // namespace
