/*
 * Checks the converters that turn border, dash, line-end, list-size, path and signature values
 * into things a view can draw. Most tests call a converter directly and look at the geometry,
 * numbers or item properties that come back; line ends are painted into an image and their ink is
 * counted. The border converter keeps its numbers between calls, so the order of calls on one
 * instance matters. The tests that make Qt Quick items need a QQmlEngine, own the items they get
 * back and share the triangle helpers as input.
 */
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/GeometryPreviewConverters.h"
#include "Kv.App/Enums.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace geometry_preview_converters_test {

using namespace Kestrova;
using namespace Kestrova::Converters;
using Shared::Types::Geometry::Enumerations::BorderStyle;
using Shared::Types::Geometry::Enumerations::LineEndStyle;

QVariant Border(BorderStyle style) { return QVariant::fromValue(style); }

TEST(GeometryPreviewConvertersTest, BorderParametersAreKept)
{
    // Convert is const here, yet it keeps the numbers it parses, so each step below starts from
    // what the one before it left.
    const BorderStyleToPathGeometryConverter converter;
    // One number alone changes nothing: "12" leaves the length at its default 10 and the thickness
    // at 2.
    converter.Convert(Border(BorderStyle::None), QStringLiteral("12"));
    EXPECT_EQ(converter.Length(), 10);
    EXPECT_EQ(converter.Thickness(), 2.0f);

    converter.Convert(Border(BorderStyle::None), QStringLiteral("12,3"));
    EXPECT_EQ(converter.Length(), 12);
    EXPECT_EQ(converter.Thickness(), 3.0f);
    EXPECT_EQ(converter.OffsetX(), 0);
    EXPECT_EQ(converter.OffsetY(), 0);

    // An empty parameter draws with the numbers kept from "12,3". The line runs from (0, 3) to
    // (12, 3), so the thickness also sets how far down it lies.
    const QPainterPath later = converter.Convert(Border(BorderStyle::None), {}).value<QPainterPath>();
    EXPECT_EQ(later.elementAt(0), QPointF(0, 3));
    EXPECT_EQ(later.elementAt(1), QPointF(12, 3));

    // A part that is not a number is passed over without dropping the rest: the thickness stays 3
    // from before, while 20, 1 and 4 are taken.
    converter.Convert(Border(BorderStyle::None), QStringLiteral("20,thick,1,4"));
    EXPECT_EQ(converter.Length(), 20);
    EXPECT_EQ(converter.Thickness(), 3.0f);
    EXPECT_EQ(converter.OffsetX(), 1);
    EXPECT_EQ(converter.OffsetY(), 4);
}

TEST(GeometryPreviewConvertersTest, StraightAndCloudyLines)
{
    // Both styles give the same straight line, drawn with the default length 10 and thickness 2.
    for (const BorderStyle style : {BorderStyle::None, BorderStyle::Undefined}) {
        SCOPED_TRACE(static_cast<int>(style));
        const QPainterPath line = BorderStyleToPathGeometryConverter().Convert(Border(style), {}).value<QPainterPath>();
        ASSERT_EQ(line.elementCount(), 2);
        EXPECT_EQ(line.elementAt(0), QPointF(0, 2));
        EXPECT_EQ(line.elementAt(1), QPointF(10, 2));
    }
    // Radius 10 over a line of 35: bumps, and longer than the straight line.
    const QPainterPath cloud = BorderStyleToPathGeometryConverter().Convert(Border(BorderStyle::Cloud), {}).value<QPainterPath>();
    ASSERT_FALSE(cloud.isEmpty());
    // The straight line has two elements and a box 10 wide with no height, so these limits tell a
    // cloud from it without fixing the exact shape.
    EXPECT_GT(cloud.elementCount(), 4);
    EXPECT_GT(cloud.boundingRect().width(), 10.0);
    EXPECT_GT(cloud.boundingRect().height(), 2.0);

    // A cloud is drawn once for its numbers and comes from the cache after.
    const BorderStyleToPathGeometryConverter picker;
    // Five calls need three drawings. "40,2" and "40,3" are new, the second "40,2" is a repeat,
    // "40,3,0,0" names the same numbers as "40,3" because the offsets are already 0, and "40,2,1"
    // is new through its offset.
    for (const char* parameter : {"40,2", "40,3", "40,2", "40,3,0,0", "40,2,1"}) {
        SCOPED_TRACE(parameter);
        const QPainterPath row = picker.Convert(Border(BorderStyle::Cloud), QString::fromLatin1(parameter)).value<QPainterPath>();
        // A converter with no earlier calls gives the reference, so a cached cloud that belonged
        // to other numbers would show up as a difference.
        const QPainterPath fresh =
            BorderStyleToPathGeometryConverter().Convert(Border(BorderStyle::Cloud), QString::fromLatin1(parameter)).value<QPainterPath>();
        EXPECT_EQ(row, fresh);
    }
    EXPECT_EQ(picker.CloudsDrawn(), 3);

    const BorderStyleToPathGeometryConverter negative;
    // The -1 is accepted and kept. A straight line can still be drawn with it, so the error
    // appears only when a later call asks for a cloud.
    negative.Convert(Border(BorderStyle::None), QStringLiteral("10,-1"));
    EXPECT_FALSE(negative.Convert(Border(BorderStyle::None), {}).value<QPainterPath>().isEmpty());
    try {
        negative.Convert(Border(BorderStyle::Cloud), {});
        ADD_FAILURE() << "no error";
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
    }
}

TEST(GeometryPreviewConvertersTest, DashCollections)
{
    const StrokeStyleToDashedPatternConverter converter;
    // Styles without dashes give an empty list, not an error.
    EXPECT_TRUE(converter.Convert(QVariant::fromValue(StrokeStyles::Unknown), {}).value<QList<double>>().isEmpty());
    EXPECT_TRUE(converter.Convert(QVariant::fromValue(StrokeStyles::None), {}).value<QList<double>>().isEmpty());
    const QList<double> dashed = converter.Convert(QVariant::fromValue(StrokeStyles::Dashed), {}).value<QList<double>>();
    // The parameter is a factor: "2" gives as many entries as before, each twice as long.
    const QList<double> doubled = converter.Convert(QVariant::fromValue(StrokeStyles::Dashed), QStringLiteral("2")).value<QList<double>>();
    ASSERT_FALSE(dashed.isEmpty());
    ASSERT_EQ(doubled.size(), dashed.size());
    for (qsizetype i = 0; i < dashed.size(); ++i)
        EXPECT_DOUBLE_EQ(doubled[i], dashed[i] * 2);
}

// Ink in the columns at each end of a rendered line-end preview.
std::pair<int, int> InkAtEnds(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect();
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        // Moves the path so that its left edge lies at x = 4 and its middle at y = 16, half the
        // image height, wherever its own coordinates start.
        painter.translate(4 - bounds.left(), 16 - bounds.center().y());
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        painter.drawPath(path);
    }
    // The path's width plus 4 columns of margin on both sides. For a path 30 wide this is 38, so
    // columns 0 to 11 count as the start and columns from 26 on as the end; the middle is ignored.
    const int width = static_cast<int>(bounds.width()) + 8;
    int start = 0;
    int end = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width && x < image.width(); ++x) {
            // Pixels less than about half opaque do not count as ink.
            if (qAlpha(image.pixel(x, y)) < 128)
                continue;
            if (x < width / 3)
                ++start;
            else if (x > width * 2 / 3)
                ++end;
        }
    }
    return {start, end};
}

TEST(GeometryPreviewConvertersTest, LineEndsDrawnAtTheirEnd)
{
    const QVariant arrow = QVariant::fromValue(LineEndStyle::ArrowClosed);
    const auto [endStart, endEnd] = InkAtEnds(LineEndEndStyleToPathConverter().Convert(arrow, {}).value<QPainterPath>());
    // The line can leave some ink at both ends, so the arrow's end must lead by more than 10
    // pixels, not just by one.
    EXPECT_GT(endEnd, endStart + 10);
    const auto [startStart, startEnd] = InkAtEnds(LineEndStartStyleToPathConverter().Convert(arrow, {}).value<QPainterPath>());
    EXPECT_GT(startStart, startEnd + 10);
    EXPECT_FALSE(ConverterRegistry::Instance().convert(QStringLiteral("Converters.ELEStoPath"), arrow).value<QPainterPath>().isEmpty());
}

TEST(GeometryPreviewConvertersTest, ListSizeMargins)
{
    const ListSizeToThicknessConverter converter;
    // A size of 0 is treated like 1. From size 1 to size 3 the left margin goes from -20 to -30
    // and the bottom one from -30 to -20, which fits a step of 5 per size, the amount of Offset.
    EXPECT_EQ(converter.Convert(0, {}).value<QMarginsF>(), converter.Convert(1, {}).value<QMarginsF>());
    EXPECT_EQ(converter.Convert(1, {}).value<QMarginsF>(), QMarginsF(-20, 0, 0, -30));
    EXPECT_EQ(converter.Convert(3, {}).value<QMarginsF>(), QMarginsF(-30, 0, 0, -20));
    EXPECT_EQ(converter.Offset(), -5);
}

using Shared::Document::Geometry::Elements::Path2D;
using Shared::Types::Color::ColorComponents;

// Builds a new geometry on each call, so a test can compare a result with a second copy the
// converter has not touched. The corners are (2, 3), (40, 3) and (20, 30), and closing the figure
// supplies the third side.
std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> Triangle()
{
    namespace G = Shared::Types::Geometry;
    auto figure = std::make_shared<G::PathFigure2D>(G::Point2D(2, 3));
    figure->Segments().push_back(std::make_shared<G::LineSegment2D>(G::Point2D(40, 3)));
    figure->Segments().push_back(std::make_shared<G::LineSegment2D>(G::Point2D(20, 30)));
    figure->SetIsClosed(true);
    auto geometry = std::make_shared<G::PathGeometry2D>();
    geometry->Figures().push_back(figure);
    return geometry;
}

std::shared_ptr<Path2D> TriangleElement()
{
    auto element = std::make_shared<Path2D>();
    element->SetData(Triangle());
    // Stroke, fill and thickness differ from the values the tests set on the converter, so a
    // result shows which of the two it came from.
    element->SetStroke(ColorComponents(10, 20, 30));
    element->SetFill(ColorComponents(200, 100, 50));
    element->SetStrokeThickness(Shared::Types::Numerics::UFloat(2.0f));
    return element;
}

// The visible properties of a made item, copied out so that they can be compared after the item is
// gone.
struct ShownPath
{
    QString Data;
    QColor Stroke;
    QColor Fill;
    double Thickness;
};

ShownPath Shown(const QVariant& converted)
{
    // Takes ownership: the item is deleted on return, so the caller must not use the converted
    // value again.
    std::unique_ptr<QQuickItem> shape(converted.value<QQuickItem*>());
    // With no item the fields are empty or zero, so the comparisons in the test fail instead of a
    // null pointer being read.
    if (!shape)
        return {};
    const auto* path = shape->property("shapePath").value<QObject*>();
    return {shape->property("path").toString(), path->property("strokeColor").value<QColor>(),
            path->property("fillColor").value<QColor>(), path->property("strokeWidth").toDouble()};
}

TEST(GeometryPreviewConvertersTest, PathConverterReplacesOnlyWhatIsSet)
{
    // Declared before the converter that holds its address, so it is destroyed after it.
    QQmlEngine engine;
    const QVariant element = QVariant::fromValue(TriangleElement());
    const QString data = Shared::Canvas::Extensions::UIExtensions::ToSystem(*Triangle());

    PathConverter converter(&engine);
    // No value and an element without figures both give null, while a value of another type
    // throws.
    EXPECT_TRUE(converter.Convert(QVariant(), {}).isNull());
    EXPECT_TRUE(converter.Convert(QVariant::fromValue(std::make_shared<Path2D>()), {}).isNull()) << "no figures";
    EXPECT_THROW(converter.Convert(QStringLiteral("M 0 0 L 1 1"), {}), Shared::Diagnostics::ArgumentException);
    EXPECT_TRUE(PathConverter().Convert(element, {}).isNull()) << "no engine to make the item on";

    struct Case
    {
        const char* Name;
        std::optional<QColor> Stroke;
        std::optional<QColor> Fill;
        double Thickness;
        QColor WantStroke;
        QColor WantFill;
        double WantThickness;
    };
    // Marks a thickness that is not set. The field is a plain double and 0 is a real setting, so 0
    // cannot serve for this.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A setting replaces the element's own value only when it is set. A thickness of -3 counts as
    // not set and leaves the element's 2, while 0 does replace it; an empty optional leaves a
    // colour alone.
    const Case cases[] = {
        {"nothing set", std::nullopt, std::nullopt, nan, QColor(10, 20, 30), QColor(200, 100, 50), 2},
        {"a negative thickness", std::nullopt, std::nullopt, -3, QColor(10, 20, 30), QColor(200, 100, 50), 2},
        {"zero thickness", std::nullopt, std::nullopt, 0, QColor(10, 20, 30), QColor(200, 100, 50), 0},
        {"everything", QColor(Qt::red), QColor(Qt::blue), 5, QColor(Qt::red), QColor(Qt::blue), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One converter serves all the cases, so the three settings are written each time;
        // otherwise one case would carry over into the next.
        converter.Stroke = c.Stroke;
        converter.Fill = c.Fill;
        converter.StrokeThickness = c.Thickness;
        const ShownPath shown = Shown(converter.Convert(element, {}));
        EXPECT_EQ(shown.Data, data);
        EXPECT_EQ(shown.Stroke, c.WantStroke);
        EXPECT_EQ(shown.Fill, c.WantFill);
        EXPECT_EQ(shown.Thickness, c.WantThickness);
    }
}

TEST(GeometryPreviewConvertersTest, PathConverterConvertsBack)
{
    QQmlEngine engine;
    PathConverter converter(&engine);
    // With only the fill replaced, the way back must give green and not the element's (200, 100,
    // 50), while stroke and thickness return as they were.
    converter.Fill = QColor(Qt::green);
    std::unique_ptr<QQuickItem> shape(converter.Convert(QVariant::fromValue(TriangleElement()), {}).value<QQuickItem*>());
    ASSERT_NE(shape, nullptr);
    // Passes a plain pointer; the unique_ptr still owns the item and deletes it at the end of the
    // test.
    const auto back = converter.ConvertBack(QVariant::fromValue(shape.get()), {}).value<std::shared_ptr<Path2D>>();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Data(), nullptr);
    // The geometries are separate objects, so their path text is compared.
    EXPECT_EQ(Shared::Canvas::Extensions::UIExtensions::ToSystem(*back->Data()),
              Shared::Canvas::Extensions::UIExtensions::ToSystem(*Triangle()));
    EXPECT_EQ(back->Fill(), ColorComponents(0, 255, 0));
    EXPECT_EQ(back->Stroke(), ColorComponents(10, 20, 30));
    EXPECT_EQ(static_cast<float>(back->StrokeThickness()), 2.0f);
    EXPECT_TRUE(converter.ConvertBack(QVariant(), {}).isNull());
}

TEST(GeometryPreviewConvertersTest, SignatureCanvasHoldsThePath)
{
    QQmlEngine engine;
    // The 120 and 45 come back below as the width and height of the canvas.
    const auto signature = Signature::Create(QStringLiteral("Ann"), QString(), Triangle(), ColorComponents(0, 0, 0),
                                             ColorComponents(0, 0, 0), 1, 120, 45, QStringLiteral("id"));
    const SignatureToCanvasConverter converter(&engine);
    std::unique_ptr<QQuickItem> canvas(converter.Convert(QVariant::fromValue(signature), {}).value<QQuickItem*>());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->objectName(), QStringLiteral("SignatureCanvas"));
    EXPECT_EQ(canvas->size(), QSizeF(120, 45));
    // Stops the test here if the count is wrong, since first() on an empty list is not allowed.
    ASSERT_EQ(canvas->childItems().size(), 1);
    EXPECT_EQ(canvas->childItems().first()->property("path").toString(),
              Shared::Canvas::Extensions::UIExtensions::ToSystem(*Triangle()));
    EXPECT_THROW(converter.Convert(QStringLiteral("Ann"), {}), Shared::Diagnostics::InvalidCastException);
    // A null pointer of the right type is refused in the same way as a string; neither gives an
    // empty canvas.
    EXPECT_THROW(converter.Convert(QVariant::fromValue(std::shared_ptr<Signature>()), {}),
                 Shared::Diagnostics::InvalidCastException);
}

} // namespace geometry_preview_converters_test
