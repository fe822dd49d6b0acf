/*
 * Converts between the program's own geometry, colour, input and text types and their Qt
 * counterparts, and paints document paths and texts with QPainter. Paths travel two ways: a
 * PathGeometry2D becomes a QPainterPath figure by figure for drawing, or SVG path data for a QML
 * Shape, which ToPortable can read back into a Path2D. The Draw overloads build on these
 * conversions: they turn an element into a path or text layout, derive its pen or font, and hand
 * the result to the fill and stroke helpers. Enum values with no counterpart mostly end in an
 * ArgumentOutOfRangeException. Nothing is kept between calls, and painter settings changed while
 * drawing are put back afterwards.
 */
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"

#include "Kv.Shared.Document/Geometry/Elements/IVectorElement2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include "Kv.Shared.Types/Geometry/Arc2D.h"
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <QEventPoint>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTextLine>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace Kestrova::Shared::Canvas::Extensions {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::Logging::Logger;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
namespace Enumerations = Types::Geometry::Enumerations;
namespace Elements = Document::Geometry::Elements;

namespace {

// Shared ending of the enum conversions. Because it never returns, a switch can fall out of its
// last case into this call without a return value of its own. The value is reported as its
// integer.
template <typename E>
[[noreturn]] void OutOfRange(const char* parameter, E value)
{
    throw ArgumentOutOfRangeException(QString::fromLatin1(parameter), static_cast<int>(value),
                                      QStringLiteral("Specified argument was out of the range of valid values."));
}

} // namespace

// Narrows to float, so large coordinates lose their low digits: 16777217 arrives as 16777216. Use
// the QPointF conversion where full double precision has to survive.
QVector2D UIExtensions::ToWin2D(Point2D point)
{
    return {static_cast<float>(point.X()), static_cast<float>(point.Y())};
}

Point2D UIExtensions::ToPortable(QVector2D vector)
{
    return {static_cast<double>(vector.x()), static_cast<double>(vector.y())};
}

Point2D UIExtensions::ToPortable(QPointF point)
{
    return {point.x(), point.y()};
}

QPointF UIExtensions::ToSystem(Point2D point)
{
    return {point.X(), point.Y()};
}

// The third row of the matrix holds the translation, so M31 and M32 land in Qt's dx and dy. A
// matrix that moves by (5, 7) has M31 = 5 and M32 = 7.
QTransform UIExtensions::ToWin2D(const Matrix2D& matrix)
{
    return {matrix.M11(), matrix.M12(), matrix.M21(), matrix.M22(), matrix.M31(), matrix.M32()};
}

// Only the affine part is carried over. The projective entries m13, m23 and m33 are dropped, so a
// QTransform with perspective does not survive a round trip.
Matrix2D UIExtensions::ToPortable(const QTransform& matrix)
{
    return {matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), matrix.dx(), matrix.dy(),
            Types::Geometry::TransformationMode::None};
}

// Rectangle2D is built from its edges, not from a size: a QRectF at (10, 20) of 30 by 40 is passed
// on as 10, 20, 40, 60.
Rectangle2D UIExtensions::ToPortable(const QRectF& rectangle)
{
    return {rectangle.left(), rectangle.top(), rectangle.right(), rectangle.bottom()};
}

QRectF UIExtensions::ToSystem(const Rectangle2D& rectangle)
{
    // An invalid rectangle keeps its minimum corner and collapses to zero size, so it never
    // reaches the guards below. Those apply to rectangles that count as valid.
    if (!rectangle.IsValid())
        return {rectangle.MinX(), rectangle.MinY(), 0, 0};
    const double width = rectangle.MaxX() - rectangle.MinX();
    const double height = rectangle.MaxY() - rectangle.MinY();
    Diagnostics::Guard::IsGreaterThanOrEqualTo(width, 0.0, "value");
    Diagnostics::Guard::IsGreaterThanOrEqualTo(height, 0.0, "value");
    return {rectangle.MinX(), rectangle.MinY(), width, height};
}

// Maps a Qt event point to a portable pointer input. Touch screens and touch pads both count as
// touch, styluses and airbrushes as pen. A missing device, or one of another kind, is reported as
// a mouse.
Canvas::Model::UI::Pointer::PointerInput UIExtensions::ToPortable(const QEventPoint& point)
{
    using Canvas::Model::UI::Pointer::PointerType;
    PointerType type = PointerType::Mouse;
    if (const QPointingDevice* device = point.device()) {
        switch (device->type()) {
        case QInputDevice::DeviceType::TouchScreen:
        case QInputDevice::DeviceType::TouchPad:
            type = PointerType::Touch;
            break;
        case QInputDevice::DeviceType::Stylus:
        case QInputDevice::DeviceType::Airbrush:
            type = PointerType::Pen;
            break;
        default:
            break;
        }
    }
    // The id turns unsigned here, so a Qt id of -1 arrives as 4294967295. The position is the one
    // local to the receiving item, not the scene or global one.
    return {static_cast<std::uint32_t>(point.id()), type, ToPortable(point.position()),
            Types::Numerics::ProportionF(static_cast<float>(point.pressure()))};
}

// Only the size of Bounds is used, and its own location is ignored: the result is centred on
// Position. A contact at (100, 50) with bounds of 20 by 10 gives the edges 90, 45, 110, 55.
Rectangle2D UIExtensions::ToPortable(const DialScreenContact& contact)
{
    Diagnostics::Guard::IsGreaterThanOrEqualTo(contact.Bounds.width(), 0.0, "value");
    Diagnostics::Guard::IsGreaterThanOrEqualTo(contact.Bounds.height(), 0.0, "value");
    const double rx = contact.Bounds.width() / 2;
    const double ry = contact.Bounds.height() / 2;
    return {contact.Position.x() - rx, contact.Position.y() - ry, contact.Position.x() + rx,
            contact.Position.y() + ry};
}

// Nonzero is the one value tested, so any other value means odd-even filling. Unlike the enum
// conversions below, this one never throws.
Qt::FillRule UIExtensions::ToWin2D(Enumerations::FillRule2D fillRule)
{
    return fillRule == Enumerations::FillRule2D::Nonzero ? Qt::WindingFill : Qt::OddEvenFill;
}

Qt::PenJoinStyle UIExtensions::ToWin2D(Enumerations::LineJoin lineJoin)
{
    switch (lineJoin) {
    case Enumerations::LineJoin::Miter:
        return Qt::MiterJoin;
    case Enumerations::LineJoin::Bevel:
        return Qt::BevelJoin;
    case Enumerations::LineJoin::Round:
        return Qt::RoundJoin;
    }
    OutOfRange("lineJoin", lineJoin);
}

Qt::PenCapStyle UIExtensions::ToWin2D(Enumerations::CapStyle capStyle)
{
    switch (capStyle) {
    case Enumerations::CapStyle::Flat:
        return Qt::FlatCap;
    case Enumerations::CapStyle::Square:
        return Qt::SquareCap;
    // Qt has no triangular cap, so Triangle shares the round one. The mapping is one-way:
    // ToPortableCap reads the result back as Round.
    case Enumerations::CapStyle::Round:
    case Enumerations::CapStyle::Triangle:
        return Qt::RoundCap;
    }
    OutOfRange("capStyle", capStyle);
}

// Yields the horizontal flag alone. A caller that needs a vertical alignment has to combine it
// with one.
Qt::Alignment UIExtensions::ToSystem(Enumerations::CharacterAlignment alignment)
{
    switch (alignment) {
    case Enumerations::CharacterAlignment::Left:
        return Qt::AlignLeft;
    case Enumerations::CharacterAlignment::Right:
        return Qt::AlignRight;
    case Enumerations::CharacterAlignment::Center:
        return Qt::AlignHCenter;
    case Enumerations::CharacterAlignment::Justify:
        return Qt::AlignJustify;
    }
    OutOfRange("alignment", alignment);
}

QPainter::CompositionMode UIExtensions::ToWin2D(Enumerations::BlendMode2D blendMode)
{
    using B = Enumerations::BlendMode2D;
    switch (blendMode) {
    case B::Multiply:
        return QPainter::CompositionMode_Multiply;
    case B::Screen:
        return QPainter::CompositionMode_Screen;
    case B::Difference:
        return QPainter::CompositionMode_Difference;
    case B::Darken:
        return QPainter::CompositionMode_Darken;
    case B::Lighten:
        return QPainter::CompositionMode_Lighten;
    case B::ColorDodge:
        return QPainter::CompositionMode_ColorDodge;
    case B::ColorBurn:
        return QPainter::CompositionMode_ColorBurn;
    case B::Exclusion:
        return QPainter::CompositionMode_Exclusion;
    case B::HardLight:
        return QPainter::CompositionMode_HardLight;
    case B::Overlay:
        return QPainter::CompositionMode_Overlay;
    case B::SoftLight:
        return QPainter::CompositionMode_SoftLight;
    // QPainter offers no mode for these four HSL-style blends. They are logged and painted as
    // plain source-over, so drawing goes on with a visible but unblended result.
    case B::Luminosity:
    case B::Hue:
    case B::Saturation:
    case B::Color:
        Logger::AsWarning(QStringLiteral("Blend mode has no composition mode; drawn normally"))
            .WithProperty(QStringLiteral("BlendMode"), static_cast<int>(blendMode))
            .Write();
        return QPainter::CompositionMode_SourceOver;
    // Normal is not accepted here: it leaves the switch and ends in the exception, so a caller
    // must deal with it before asking for a mode.
    case B::Normal:
        break;
    }
    OutOfRange("blendMode", blendMode);
}

QColor UIExtensions::ToColor(ColorComponents components)
{
    return QColor(components.Red(), components.Green(), components.Blue(), components.Alpha());
}

// Builds the path in the geometry's own coordinates and maps the finished path only at the end.
// Arcs are therefore resolved to curves before the transform touches them, and a skewing matrix
// acts on ordinary curve points.
QPainterPath UIExtensions::ToWin2D(const Types::Geometry::PathGeometry2D& geometry, const Matrix2D& transform)
{
    QPainterPath builder;
    builder.setFillRule(ToWin2D(geometry.FillRule()));
    for (const auto& figure : geometry.Figures()) {
        // Null figures are skipped, but their segments get no such check in AddFigure, so a figure
        // must not hold null segments.
        if (figure)
            AddFigure(builder, *figure);
    }
    if (!transform.IsIdentity())
        return ToWin2D(transform).map(builder);
    return builder;
}

// Joins the four corners in the order given and closes the outline. Rotated or skewed quads keep
// their shape, since no bounding rectangle is taken.
QPainterPath UIExtensions::ToWin2D(const Types::Geometry::TextQuad2D& quad)
{
    QPainterPath polygon;
    polygon.moveTo(ToSystem(quad.Point1()));
    polygon.lineTo(ToSystem(quad.Point2()));
    polygon.lineTo(ToSystem(quad.Point3()));
    polygon.lineTo(ToSystem(quad.Point4()));
    polygon.closeSubpath();
    return polygon;
}

// Appends one figure as a new subpath. Each segment starts where the builder currently stands,
// which is why the start point is set first and the segments must be added in order.
void UIExtensions::AddFigure(QPainterPath& builder, const Types::Geometry::PathFigure2D& figure)
{
    using Types::Geometry::PathSegmentType;
    builder.moveTo(ToSystem(figure.StartPoint()));
    for (const auto& segment : figure.Segments()) {
        switch (segment->Type()) {
        case PathSegmentType::Line:
            AddLine(builder, *segment);
            break;
        case PathSegmentType::Bezier:
            // The casts here and below trust Type(): a segment that reports a type must really be
            // of the matching class, as nothing checks it at run time.
            AddCubicBezier(builder, static_cast<const Types::Geometry::BezierSegment2D&>(*segment));
            break;
        case PathSegmentType::QuadraticBezier:
            AddQuadraticBezier(builder, static_cast<const Types::Geometry::QuadraticBezierSegment2D&>(*segment));
            break;
        case PathSegmentType::Arc:
            AddArc(builder, static_cast<const Types::Geometry::ArcSegment2D&>(*segment));
            break;
        default:
            // An unknown segment type stops the conversion, because leaving one segment out would
            // make the next one start from the wrong point.
            throw ArgumentOutOfRangeException();
        }
    }
    if (figure.IsClosed())
        builder.closeSubpath();
}

void UIExtensions::AddLine(QPainterPath& builder, const Types::Geometry::PathSegmentBase& segment)
{
    AddLine(builder, segment.Point());
}

void UIExtensions::AddLine(QPainterPath& builder, Point2D point)
{
    builder.lineTo(ToSystem(point));
}

void UIExtensions::AddCubicBezier(QPainterPath& builder, const Types::Geometry::BezierSegment2D& segment)
{
    builder.cubicTo(ToSystem(segment.ControlPoint1()), ToSystem(segment.ControlPoint2()), ToSystem(segment.Point()));
}

void UIExtensions::AddQuadraticBezier(QPainterPath& builder, const Types::Geometry::QuadraticBezierSegment2D& segment)
{
    builder.quadTo(ToSystem(segment.ControlPoint()), ToSystem(segment.Point()));
}

void UIExtensions::AddArc(QPainterPath& builder, const Types::Geometry::ArcSegment2D& segment)
{
    // The arc alone, from the current point, through the one converter
    // that resolves arcs, then joined on without a gap.
    auto figure = std::make_shared<Types::Geometry::PathFigure2D>(ToPortable(builder.currentPosition()));
    // The segment is cloned into the temporary figure, so the figure that owns the original keeps
    // it unshared.
    figure->Segments().push_back(segment.Clone());
    const QPainterPath arc =
        Services::Geometry::PainterPathConversion::ToPainterPath(Types::Geometry::PathGeometry2D(figure));
    // Element 0 is the converter's own move to the start point. Copying it would open a new
    // subpath in the builder, and closing or filling the figure would then go wrong, so the copy
    // begins at 1.
    for (int i = 1; i < arc.elementCount(); ++i) {
        const auto element = arc.elementAt(i);
        // Qt stores a cubic curve as three consecutive elements, a CurveTo and two data entries.
        // An arc of two curves holds the move at 0, then 1 to 3 and 4 to 6: i = 1 takes the first
        // three, the extra step of 2 plus the loop's own brings i to 4.
        if (element.type == QPainterPath::CurveToElement && i + 2 < arc.elementCount()) {
            builder.cubicTo(arc.elementAt(i), arc.elementAt(i + 1), arc.elementAt(i + 2));
            i += 2;
        } else if (element.type == QPainterPath::LineToElement) {
            builder.lineTo(element);
        }
    }
}

namespace {

// Fifteen significant digits keep decimal input such as 0.1 readable as 0.1. QString::number
// ignores the user's locale, so the decimal separator stays a point, which the path syntax needs.
void AppendNumber(QString& out, double value)
{
    out += QString::number(value, 'g', 15);
}

void AppendPoint(QString& out, Point2D point)
{
    AppendNumber(out, point.X());
    out += QLatin1Char(' ');
    AppendNumber(out, point.Y());
}

} // namespace

// Writes the geometry as SVG path data with absolute commands, for example "M 0 0 L 10 5 Z". The
// text has no place for the fill rule, so the shape conversions carry that separately.
// ReadSvgPathData understands exactly this form, so a change to the commands or separators here
// must be made there too.
QString UIExtensions::ToSystem(const Types::Geometry::PathGeometry2D& geometry)
{
    using Types::Geometry::PathSegmentType;
    QString out;
    for (const auto& figure : geometry.Figures()) {
        // A figure without segments would leave a bare move in the text, so it is left out along
        // with null figures. Reading the text back can therefore give fewer figures than were
        // written.
        if (!figure || figure->Segments().empty())
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += QStringLiteral("M ");
        AppendPoint(out, figure->StartPoint());
        for (const auto& segment : figure->Segments()) {
            switch (segment->Type()) {
            case PathSegmentType::Line:
                out += QStringLiteral(" L ");
                break;
            case PathSegmentType::Bezier: {
                const auto& bezier = static_cast<const Types::Geometry::BezierSegment2D&>(*segment);
                out += QStringLiteral(" C ");
                AppendPoint(out, bezier.ControlPoint1());
                out += QLatin1Char(' ');
                AppendPoint(out, bezier.ControlPoint2());
                out += QLatin1Char(' ');
                break;
            }
            case PathSegmentType::QuadraticBezier: {
                const auto& quadratic = static_cast<const Types::Geometry::QuadraticBezierSegment2D&>(*segment);
                out += QStringLiteral(" Q ");
                AppendPoint(out, quadratic.ControlPoint());
                out += QLatin1Char(' ');
                break;
            }
            case PathSegmentType::Arc: {
                const auto& arc = static_cast<const Types::Geometry::ArcSegment2D&>(*segment);
                out += QStringLiteral(" A ");
                AppendNumber(out, arc.RadiusX());
                out += QLatin1Char(' ');
                AppendNumber(out, arc.RadiusY());
                out += QLatin1Char(' ');
                // SVG expects the rotation in degrees while Angle holds radians: a quarter turn of
                // about 1.5708 is written as 90.
                AppendNumber(out, arc.Angle().Radians() * 57.29577951308232);
                out += arc.IsLarge() ? QStringLiteral(" 1") : QStringLiteral(" 0");
                out += Types::Geometry::Arc2D::SweepFlag(arc.Direction()) ? QStringLiteral(" 1 ")
                                                                            : QStringLiteral(" 0 ");
                break;
            }
            default:
                throw ArgumentOutOfRangeException();
            }
            // Every command ends with its end point, so it is written once here. The cases above
            // write only what comes before it and must leave a trailing space.
            AppendPoint(out, segment->Point());
        }
        if (figure->IsClosed())
            out += QStringLiteral(" Z");
    }
    return out;
}

// Shows a document path as a QML Shape created from an inline component. The aliases "path" and
// "shapePath" are the contract with ToPortable(const QQuickItem&), which finds its data under the
// same names. Returns null when the element has no data or the component cannot be created.
QQuickItem* UIExtensions::ToSystem(const Elements::Path2D& element, QQmlEngine& engine, QQuickItem* parent)
{
    if (!element.Data())
        return nullptr;
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Shapes\n"
                                        "Shape { property alias path: svg.path; property alias shapePath: sp;"
                                        " ShapePath { id: sp; PathSvg { id: svg } } }"),
                      QUrl(QStringLiteral("qrc:/kestrova/PathShape.qml")));
    auto* shape = qobject_cast<QQuickItem*>(component.create());
    if (!shape)
        return nullptr;
    // This sets the visual parent only. The object comes from QQmlComponent::create, so the caller
    // owns it and has to delete it or give it a QObject parent.
    shape->setParentItem(parent);
    shape->setProperty("path", ToSystem(*element.Data()));
    auto* path = shape->property("shapePath").value<QObject*>();
    path->setProperty("fillColor", ToColor(element.Fill()));
    path->setProperty("strokeColor", ToColor(element.Stroke()));
    path->setProperty("strokeWidth", static_cast<double>(static_cast<float>(element.StrokeThickness())));
    path->setProperty("joinStyle", static_cast<int>(ToSystem(element.LineJoin())));
    // Qt strokes both ends with one cap, so the start cap is used and the end cap is not carried
    // over.
    path->setProperty("capStyle", static_cast<int>(ToSystem(element.StartCap())));
    path->setProperty("miterLimit", static_cast<double>(element.MiterLimit()));
    path->setProperty("fillRule", static_cast<int>(ToWin2D(element.Data()->FillRule())));
    // Qt pivots an item's scale and rotation about its centre by default. The top-left corner
    // keeps them independent of the item's size.
    shape->setTransformOrigin(QQuickItem::TopLeft);
    KestrovaCanvas::AffineTransform2D::Set(shape, element.Transform());
    if (const auto& size = element.Size())
        shape->setSize({static_cast<double>(size->Width()), static_cast<double>(size->Height())});
    return shape;
}

namespace {

// Reads back the SVG path data ToSystem writes: absolute M, L, C, Q, A and
// Z, numbers apart by spaces or commas. Anything else ends the reading
// with what was read so far.
std::shared_ptr<Types::Geometry::PathGeometry2D> ReadSvgPathData(const QString& text)
{
    namespace G = Types::Geometry;
    auto geometry = std::make_shared<G::PathGeometry2D>();
    // The tokens below are views into this byte array, so it has to outlive them and must not be
    // changed while they are in use.
    const QByteArray latin = text.toLatin1();
    std::vector<std::string_view> tokens;
    {
        const std::string_view all(latin.constData(), static_cast<std::size_t>(latin.size()));
        std::size_t at = 0;
        while (at < all.size()) {
            while (at < all.size() && (all[at] == ' ' || all[at] == ',' || all[at] == '\n' || all[at] == '\t'))
                ++at;
            std::size_t end = at;
            while (end < all.size() && all[end] != ' ' && all[end] != ',' && all[end] != '\n' && all[end] != '\t')
                ++end;
            if (end > at)
                tokens.push_back(all.substr(at, end - at));
            at = end;
        }
    }
    std::size_t next = 0;
    const auto number = [&]() -> std::optional<double> {
        if (next >= tokens.size())
            return std::nullopt;
        double value = 0;
        const auto token = tokens[next];
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole token has to be a number, so "10px" is refused. The finite check is needed as
        // well, because from_chars accepts "inf" and "nan". On failure the token is not consumed.
        if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
            return std::nullopt;
        ++next;
        return value;
    };
    const auto point = [&]() -> std::optional<Point2D> {
        const auto x = number();
        const auto y = x ? number() : std::nullopt;
        if (!y)
            return std::nullopt;
        return Point2D(*x, *y);
    };
    std::shared_ptr<G::PathFigure2D> figure;
    while (next < tokens.size()) {
        const auto command = tokens[next++];
        // A command must stand alone as one character: "M0" ends the reading here. Repeated
        // coordinates without their letter end it too, since in "L 1 1 2 2" the second 2-pair is
        // taken for a command and matches none.
        if (command.size() != 1)
            break;
        if (command[0] == 'M') {
            const auto start = point();
            if (!start)
                break;
            figure = std::make_shared<G::PathFigure2D>(*start);
            figure->SetIsFilled(true);
            geometry->Figures().push_back(figure);
            continue;
        }
        // Every command other than M needs a figure to work on, so text that starts with L or Z
        // gives an empty geometry.
        if (!figure)
            break;
        if (command[0] == 'Z') {
            figure->SetIsClosed(true);
            continue;
        }
        if (command[0] == 'L') {
            const auto end = point();
            if (!end)
                break;
            figure->Segments().push_back(std::make_shared<G::LineSegment2D>(*end));
        } else if (command[0] == 'C') {
            const auto c1 = point();
            const auto c2 = c1 ? point() : std::nullopt;
            const auto end = c2 ? point() : std::nullopt;
            if (!end)
                break;
            // The segment constructors take the end point first, while the text lists the control
            // points first. The values are read in text order and reordered only here.
            figure->Segments().push_back(std::make_shared<G::BezierSegment2D>(*end, *c1, *c2));
        } else if (command[0] == 'Q') {
            const auto control = point();
            const auto end = control ? point() : std::nullopt;
            if (!end)
                break;
            figure->Segments().push_back(std::make_shared<G::QuadraticBezierSegment2D>(*end, *control));
        } else if (command[0] == 'A') {
            const auto rx = number();
            const auto ry = rx ? number() : std::nullopt;
            const auto degrees = ry ? number() : std::nullopt;
            const auto large = degrees ? number() : std::nullopt;
            const auto sweep = large ? number() : std::nullopt;
            const auto end = sweep ? point() : std::nullopt;
            // A missing value anywhere in the chain leaves the end empty, so this one test covers
            // all seven numbers and makes the dereferences below valid. Negative radii end the
            // reading as well.
            if (!end || *rx < 0 || *ry < 0)
                break;
            // Reverses what ToSystem writes: degrees go back to radians, 90 becoming about 1.5708,
            // and any nonzero flag counts as set.
            figure->Segments().push_back(std::make_shared<G::ArcSegment2D>(
                *end, *rx, *ry, Types::Numerics::Angle(*degrees * 0.017453292519943295), *large != 0,
                G::Arc2D::FromSweepFlag(*sweep != 0)));
        } else {
            break;
        }
    }
    return geometry;
}

Enumerations::LineJoin ToPortableJoin(int join)
{
    switch (join) {
    case Qt::BevelJoin:
        return Enumerations::LineJoin::Bevel;
    case Qt::RoundJoin:
        return Enumerations::LineJoin::Round;
    // Qt::MiterJoin has the value 0, and a property that is absent also reads as 0, so both arrive
    // here together with any other join Qt knows.
    default:
        return Enumerations::LineJoin::Miter;
    }
}

Enumerations::CapStyle ToPortableCap(int cap)
{
    switch (cap) {
    case Qt::SquareCap:
        return Enumerations::CapStyle::Square;
    case Qt::RoundCap:
        return Enumerations::CapStyle::Round;
    default:
        return Enumerations::CapStyle::Flat;
    }
}

} // namespace

// Rebuilds a document path from a shape made by ToSystem, or from any item with the same two
// properties. Throws when "path" is not a string or "shapePath" is missing. Unreadable path text
// does not throw: the element then holds the part that could be read.
std::shared_ptr<Elements::Path2D> UIExtensions::ToPortable(const QQuickItem& shape)
{
    const QVariant data = shape.property("path");
    auto* shapePath = shape.property("shapePath").value<QObject*>();
    if (data.metaType() != QMetaType::fromType<QString>() || !shapePath)
        throw Diagnostics::ArgumentException(QStringLiteral("The shape shows no path geometry."),
                                             QStringLiteral("shape"));
    auto element = std::make_shared<Elements::Path2D>();
    auto geometry = ReadSvgPathData(data.toString());
    geometry->SetFillRule(shapePath->property("fillRule").toInt() == Qt::WindingFill
                              ? Enumerations::FillRule2D::Nonzero
                              : Enumerations::FillRule2D::EvenOdd);
    element->SetData(std::move(geometry));
    using Shared::Services::Extensions::UIFrameworkExtensions;
    element->SetFill(UIFrameworkExtensions::ToComponents(shapePath->property("fillColor").value<QColor>()));
    element->SetStroke(UIFrameworkExtensions::ToComponents(shapePath->property("strokeColor").value<QColor>()));
    const double thickness = shapePath->property("strokeWidth").toDouble();
    // A ShapePath uses a negative stroke width for no stroke, which the unsigned type cannot hold,
    // so it becomes 0. Written this way round, the comparison turns NaN into 0 too.
    element->SetStrokeThickness(Types::Numerics::UFloat(static_cast<float>(thickness > 0 ? thickness : 0.0)));
    element->SetLineJoin(ToPortableJoin(shapePath->property("joinStyle").toInt()));
    element->SetStartCap(ToPortableCap(shapePath->property("capStyle").toInt()));
    // The shape knows a single cap, so both ends get it. An element whose end cap differed from
    // its start cap comes back with the start cap twice.
    element->SetEndCap(element->StartCap());
    const double miter = shapePath->property("miterLimit").toDouble();
    element->SetMiterLimit(Types::Numerics::UDouble(miter > 0 ? miter : 0.0));
    if (auto* transform = KestrovaCanvas::AffineTransform2D::Of(const_cast<QQuickItem*>(&shape)))
        element->SetTransform(transform->Matrix());
    // An item with no extent leaves the size unset instead of storing 0 by 0, since the element's
    // size is optional.
    if (shape.width() > 0 || shape.height() > 0)
        element->SetSize(Types::Geometry::Dimensions(Types::Numerics::UDouble(shape.width()),
                                                     Types::Numerics::UDouble(shape.height())));
    return element;
}

// Builds the pen's joins, caps, miter limit and dashes only. Colour and width are filled in by
// DrawGeometry, so this pen is not ready for use by itself. Qt measures dash lengths in pen
// widths: a dash of 4 under a pen of width 3 is 12 units long.
QPen UIExtensions::GetCanvasStrokeStyle(const Elements::IVectorElement2D& element)
{
    QPen pen;
    pen.setJoinStyle(ToWin2D(element.LineJoin()));
    // Qt has one cap for both ends: the start cap decides.
    pen.setCapStyle(ToWin2D(element.StartCap()));
    // Converted for its check alone: an end cap outside the enum throws here just as a bad start
    // cap does, though its value is not used.
    static_cast<void>(ToWin2D(element.EndCap()));
    pen.setMiterLimit(static_cast<float>(static_cast<double>(element.MiterLimit())));
    const auto& dashes = element.DashedPattern();
    if (dashes && !dashes->isEmpty()) {
        QList<qreal> pattern;
        for (const double value : *dashes)
            pattern.append(static_cast<float>(std::max(value, 0.0)));
        // QPen needs dashes and gaps in pairs. An odd pattern is repeated once, so 4, 2, 1 becomes
        // 4, 2, 1, 4, 2, 1 and the roles of dash and gap swap in the second half. The copy keeps
        // the list from being appended to while it is read.
        if (pattern.size() % 2 != 0)
            pattern.append(QList<qreal>(pattern));
        pen.setDashPattern(pattern);
    }
    return pen;
}

QFont UIExtensions::GetCanvasTextFormat(const Elements::Text2D& element)
{
    QFont font(element.FontFamily());
    // Qt takes whole pixel sizes above zero only. A size of 12.5 rounds to 13, and 0.3 rounds to 0
    // and is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(static_cast<float>(element.FontSize())))));
    // Qt accepts font weights from 1 to 1000, so values outside are pulled to the nearest end.
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(element.FontWeight(), 1, 1000)));
    font.setStretch(QFont::Unstretched);
    font.setStyle(QFont::StyleNormal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, element.CharacterSpacing());
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::unique_ptr<QTextLayout> UIExtensions::ToWin2D(const Elements::Text2D& element)
{
    QString text = element.Text();
    // QTextLayout does not break lines at a newline character but does at the Unicode line
    // separator. Without this, text of several lines would run on in one.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(text, GetCanvasTextFormat(element));
    const double lineHeight = static_cast<float>(element.LineHeight());
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // QTextLayout leaves placing the lines to its user. With a line height of 20 they sit at
        // 0, 20 and 40; without these positions they would all be drawn over each other.
        line.setPosition(QPointF(0, y));
        y += lineHeight > 0 ? lineHeight : line.height();
    }
    layout->endLayout();
    return layout;
}

// Makes the whole device transparent, whatever transform the painter has. A clip set on the
// painter still limits the area.
void UIExtensions::Clear(QPainter& session)
{
    session.save();
    session.resetTransform();
    // Source mode replaces the pixels. With the usual source-over, painting a transparent colour
    // would change nothing.
    session.setCompositionMode(QPainter::CompositionMode_Source);
    if (const QPaintDevice* device = session.device())
        session.fillRect(QRect(0, 0, device->width(), device->height()), Qt::transparent);
    session.restore();
}

void UIExtensions::FillRectangle(QPainter& session, const Rectangle2D& rectangle, ColorComponents fillColor)
{
    session.fillRect(ToSystem(rectangle), ToColor(fillColor));
}

void UIExtensions::FillGeometry(QPainter& session, const QPainterPath& geometry, ColorComponents fillColor)
{
    if (fillColor.IsTransparent())
        return;
    session.fillPath(geometry, ToColor(fillColor));
}

void UIExtensions::DrawGeometry(QPainter& session, const QPainterPath& geometry, ColorComponents strokeColor,
                                double strokeThickness)
{
    DrawGeometry(session, geometry, strokeColor, strokeThickness, QPen());
}

// The pen is taken by value, so setting colour and width leaves the caller's pen alone. Qt draws a
// pen of width 0 as a hairline one pixel wide, not as nothing, so a caller that wants no stroke
// must skip the call, as the Draw overloads do.
void UIExtensions::DrawGeometry(QPainter& session, const QPainterPath& geometry, ColorComponents strokeColor,
                                double strokeThickness, QPen strokeStyle)
{
    strokeStyle.setColor(ToColor(strokeColor));
    strokeStyle.setWidthF(static_cast<float>(strokeThickness));
    session.strokePath(geometry, strokeStyle);
}

void UIExtensions::DrawLine(QPainter& session, const Types::Geometry::Line2D& line, ColorComponents strokeColor,
                            double strokeThickness)
{
    QPen pen(ToColor(strokeColor));
    pen.setWidthF(static_cast<float>(strokeThickness));
    // A new QPen has square caps, which would lengthen the line by half its thickness at each end.
    // Flat caps stop it exactly at its two points.
    pen.setCapStyle(Qt::FlatCap);
    session.save();
    session.setPen(pen);
    session.drawLine(ToSystem(line.Point1()), ToSystem(line.Point2()));
    session.restore();
}

void UIExtensions::DrawImage(QPainter& session, const QImage& bitmap, Types::Numerics::ProportionF opacity)
{
    const double previous = session.opacity();
    // Multiplied into the painter's current opacity, so nested fading adds up: 0.5 within 0.5
    // draws at 0.25.
    session.setOpacity(previous * opacity.Value());
    session.drawImage(QPointF(0, 0), bitmap);
    session.setOpacity(previous);
}

void UIExtensions::Draw(QPainter& session, const Elements::Path2D& element)
{
    if (!element.Data())
        return;
    // The transform is applied to the outline, not to the painter, so it does not scale the
    // stroke: with a scale of 2 a thickness of 3 is still drawn 3 wide. The text overload puts its
    // transform on the painter, where the stroke scales along.
    const QPainterPath geometry = ToWin2D(*element.Data(), element.Transform());
    FillGeometry(session, geometry, element.Fill());
    const double thickness = static_cast<float>(element.StrokeThickness());
    if (thickness > 0 && !element.Stroke().IsTransparent())
        DrawGeometry(session, geometry, element.Stroke(), thickness, GetCanvasStrokeStyle(element));
}

void UIExtensions::Draw(QPainter& session, const Elements::Text2D& element)
{
    const bool fill = !element.Fill().IsTransparent();
    const double thickness = static_cast<float>(element.StrokeThickness());
    const bool stroke = thickness > 0 && !element.Stroke().IsTransparent();
    if (!fill && !stroke)
        return;
    const auto layout = ToWin2D(element);
    const QRectF bounds = layout->boundingRect();
    const double cy = bounds.center().y();
    // Mirrors the text vertically about the middle of its own bounds, mapping y to 2 * cy - y.
    // With cy = 10 a point at 4 moves to 16, the middle stays put, and the text keeps the area it
    // had.
    const Matrix2D flip(1, 0, 0, -1, 0, 2 * cy, Types::Geometry::TransformationMode::Scale);
    const Matrix2D m = flip.Multiply(element.Transform());

    const QTransform saved = session.transform();
    // The second argument combines the matrix with the painter's transform instead of replacing
    // it, so any outer zoom or offset still applies.
    session.setTransform(ToWin2D(m), true);
    if (stroke) {
        // As geometry: filled first, then outlined.
        QPainterPath geometry;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            for (const QGlyphRun& run : line.glyphRuns()) {
                const QRawFont font = run.rawFont();
                const auto indexes = run.glyphIndexes();
                const auto positions = run.positions();
                // A glyph's path is relative to its own origin, so each one is moved to its place
                // in the run before joining the common path.
                for (qsizetype g = 0; g < indexes.size(); ++g)
                    geometry.addPath(font.pathForGlyph(indexes[g]).translated(positions[g]));
            }
        }
        // With odd-even filling, glyphs that overlap, as script faces or tight spacing produce,
        // would cut holes into each other.
        geometry.setFillRule(Qt::WindingFill);
        FillGeometry(session, geometry, element.Fill());
        DrawGeometry(session, geometry, element.Stroke(), thickness, GetCanvasStrokeStyle(element));
    } else {
        session.save();
        // QTextLayout paints glyphs with the pen, not the brush, so the fill colour goes there.
        session.setPen(ToColor(element.Fill()));
        layout->draw(&session, QPointF(0, 0));
        session.restore();
    }
    session.setTransform(saved);
}

namespace {

// The centre of the ellipse an arc from `from` runs on, as the arc
// converter resolves it (radii grown when they cannot reach).
Point2D ArcCentre(Point2D from, const Types::Geometry::ArcSegment2D& arc)
{
    const double rx = std::abs(arc.RadiusX());
    const double ry = std::abs(arc.RadiusY());
    // Without finite radii there is no ellipse to ask for. The middle of the chord stands in, (5,
    // 0) for an arc from (0, 0) to (10, 0).
    if (!std::isfinite(rx) || !std::isfinite(ry))
        return (from + arc.Point()) / 2;
    return Types::Geometry::Arc2D(from, arc.Point(), rx, ry, arc.Angle(), arc.IsLarge(), arc.Direction())
        .Ellipse()
        .Center();
}

} // namespace

void UIExtensions::Debug(QPainter& session, const Types::Geometry::PathGeometry2D& geometry)
{
    Debug(session, geometry, ColorComponents(0, 128, 0), ColorComponents(154, 205, 50), ColorComponents(138, 43, 226),
          ColorComponents(0, 0, 0), ColorComponents(0, 0, 0));
}

void UIExtensions::Debug(QPainter& session, const Types::Geometry::PathGeometry2D& geometry, ColorComponents startColor,
                         ColorComponents linePoint, ColorComponents bezierPoint, ColorComponents bezierControl1,
                         ColorComponents bezierControl2)
{
    using Types::Geometry::PathSegmentType;
    const auto dot = [&](Point2D at, double radius, ColorComponents color) {
        QPainterPath circle;
        circle.addEllipse(ToSystem(at), radius, radius);
        session.fillPath(circle, ToColor(color));
    };
    for (const auto& figure : geometry.Figures()) {
        if (!figure)
            continue;
        dot(figure->StartPoint(), 2, startColor);
        Point2D previous = figure->StartPoint();
        for (const auto& segment : figure->Segments()) {
            switch (segment->Type()) {
            case PathSegmentType::Line:
                dot(segment->Point(), 1, linePoint);
                break;
            case PathSegmentType::Bezier: {
                const auto& bezier = static_cast<const Types::Geometry::BezierSegment2D&>(*segment);
                dot(segment->Point(), 1, bezierPoint);
                dot(bezier.ControlPoint1(), 0.5, bezierControl1);
                dot(bezier.ControlPoint2(), 0.5, bezierControl2);
                break;
            }
            case PathSegmentType::QuadraticBezier:
                dot(segment->Point(), 1, bezierPoint);
                dot(static_cast<const Types::Geometry::QuadraticBezierSegment2D&>(*segment).ControlPoint(), 0.5,
                    bezierControl1);
                break;
            case PathSegmentType::Arc: {
                dot(ArcCentre(previous, static_cast<const Types::Geometry::ArcSegment2D&>(*segment)), 0.5,
                    bezierControl1);
                dot(segment->Point(), 1, bezierPoint);
                break;
            }
            default:
                // Unknown segment types get no dot of their own here, whereas the path conversions
                // throw on them.
                break;
            }
            // An arc stores only its end point, so the centre needs the end of the segment before
            // it. This has to be updated for every type, not just for arcs.
            previous = segment->Point();
        }
    }
}

// Creates an image for a size given in device-independent units. maxPixels limits each side
// separately, not the area, and must fit an int. A null image is returned when a side comes to
// less than one pixel or the memory cannot be had.
QImage UIExtensions::CreateTarget(double width, double height, double devicePixelRatio, bool clear,
                                  std::int64_t maxPixels)
{
    const auto pixels = [&](double size) -> std::int64_t {
        // Rounds down to whole pixels: 100.5 at a ratio of 1.5 is 150.75 and gives 150.
        const double value = std::floor(size * devicePixelRatio);
        // Written as a negation so that NaN, which fails every comparison, also counts as empty.
        if (!(value > 0))
            return 0;
        // Compared while still a double, because casting a value too large for the integer type
        // would be undefined.
        return value >= static_cast<double>(maxPixels) ? maxPixels : static_cast<std::int64_t>(value);
    };
    const std::int64_t w = pixels(width);
    const std::int64_t h = pixels(height);
    if (w <= 0 || h <= 0)
        return {};
    QImage target(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    if (target.isNull())
        return {};
    target.setDevicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1.0);
    // A new QImage holds undefined pixels, so a caller that passes false has to paint every one of
    // them itself.
    if (clear)
        target.fill(Qt::transparent);
    return target;
}

// Hue is in degrees from 0 up to but not including 360; saturation, value and alpha run from 0 to
// 1. Greys have no hue and report 0.
HsvColor UIExtensions::ToHSV(ColorComponents components)
{
    const double r = components.Red() / 255.0;
    const double g = components.Green() / 255.0;
    const double b = components.Blue() / 255.0;
    const double a = components.Alpha() / 255.0;
    const double max = std::max({r, g, b});
    const double chroma = max - std::min({r, g, b});
    double h = 0;
    if (chroma != 0) {
        if (max == r)
            h = 60 * std::fmod((g - b) / chroma + 6, 6);
        else if (max == g)
            h = 60 * ((b - r) / chroma + 2);
        else
            h = 60 * ((r - g) / chroma + 4);
    }
    // Black has a maximum of 0, so the test on chroma also prevents a division of zero by zero.
    const double s = chroma == 0 ? 0 : chroma / max;
    return {h, s, max, a};
}

QString UIExtensions::ToReadableString(const QVersionNumber& packageVersion)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(packageVersion.segmentAt(0))
        .arg(packageVersion.segmentAt(1))
        .arg(packageVersion.segmentAt(2))
        .arg(packageVersion.segmentAt(3));
}

} // namespace Kestrova::Shared::Canvas::Extensions
