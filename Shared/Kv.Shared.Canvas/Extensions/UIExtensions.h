#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTextLayout>
#include <QTransform>
#include <QVector2D>
#include <QVersionNumber>

#include <memory>

class QEventPoint;
class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
class Path2D;
class Text2D;
}

namespace Kestrova::Shared::Canvas::Extensions {

// A colour as hue (degrees), saturation, value and alpha, each but the hue
// from 0 to 1.
struct HsvColor
{
    double H = 0;
    double S = 0;
    double V = 0;
    double A = 0;
};

// A dial's contact on the screen: where it sits and the size it covers.
struct DialScreenContact
{
    QPointF Position;
    QSizeF Bounds;
};

// Where the portable geometry of the model meets Qt's drawing. "Win2D" names
// the painter side (QPainter, QPainterPath, QPen, QTextLayout, QImage), the
// system side the item tree's values. Coordinates are copied as they are:
// no axis flip, no unit change.
class UIExtensions
{
public:
    static QVector2D ToWin2D(Types::Geometry::Point2D point);
    static QVector2D ToVector2(Types::Geometry::Point2D point) { return ToWin2D(point); }
    static Types::Geometry::Point2D ToPortable(QVector2D vector);
    static Types::Geometry::Point2D ToPortable(QPointF point);
    static QPointF ToSystem(Types::Geometry::Point2D point);

    static QTransform ToWin2D(const Types::Geometry::Matrix2D& matrix);
    static QTransform ToSystem(const Types::Geometry::Matrix2D& matrix) { return ToWin2D(matrix); }
    // Composition None.
    static Types::Geometry::Matrix2D ToPortable(const QTransform& matrix);

    // Corners normalised so that Min <= Max.
    static Types::Geometry::Rectangle2D ToPortable(const QRectF& rectangle);
    // Width and height 0 for a rectangle that is not valid.
    static QRectF ToSystem(const Types::Geometry::Rectangle2D& rectangle);

    // The point's id, its device's kind (touch, pen, anything else a
    // mouse), its position in the receiving item and its pressure, which
    // fails outside 0..1 ("Value must be between 0 and 1.").
    static Canvas::Model::UI::Pointer::PointerInput ToPortable(const QEventPoint& point);
    // The ellipse centred on the contact with half its bounds as radii, as
    // the rectangle it spans; a negative width or height fails ("value").
    static Types::Geometry::Rectangle2D ToPortable(const DialScreenContact& contact);

    static Qt::FillRule ToWin2D(Types::Geometry::Enumerations::FillRule2D fillRule);
    // Out of range naming "lineJoin" / "capStyle" for other values. Qt has
    // no triangle cap: the round cap, which reaches as far, stands for it.
    static Qt::PenJoinStyle ToWin2D(Types::Geometry::Enumerations::LineJoin lineJoin);
    static Qt::PenCapStyle ToWin2D(Types::Geometry::Enumerations::CapStyle capStyle);
    static Qt::PenJoinStyle ToSystem(Types::Geometry::Enumerations::LineJoin lineJoin) { return ToWin2D(lineJoin); }
    static Qt::PenCapStyle ToSystem(Types::Geometry::Enumerations::CapStyle capStyle) { return ToWin2D(capStyle); }
    // Out of range naming "alignment".
    static Qt::Alignment ToSystem(Types::Geometry::Enumerations::CharacterAlignment alignment);
    // Normal and unknown values fail naming "blendMode". Luminosity, Hue,
    // Saturation and Color have no composition mode: they draw as source
    // over and are logged.
    static QPainter::CompositionMode ToWin2D(Types::Geometry::Enumerations::BlendMode2D blendMode);

    static QColor ToColor(Types::Color::ColorComponents components);

    // The figures in order, on the geometry's fill rule, then mapped by
    // transform when it is not the identity.
    static QPainterPath ToWin2D(const Types::Geometry::PathGeometry2D& geometry,
                                const Types::Geometry::Matrix2D& transform = {});
    // A closed polygon through the quad's four points in order.
    static QPainterPath ToWin2D(const Types::Geometry::TextQuad2D& quad);
    static void AddFigure(QPainterPath& builder, const Types::Geometry::PathFigure2D& figure);
    static void AddLine(QPainterPath& builder, const Types::Geometry::PathSegmentBase& segment);
    static void AddLine(QPainterPath& builder, Types::Geometry::Point2D point);
    static void AddCubicBezier(QPainterPath& builder, const Types::Geometry::BezierSegment2D& segment);
    static void AddQuadraticBezier(QPainterPath& builder, const Types::Geometry::QuadraticBezierSegment2D& segment);
    // From the builder's current point; the arc becomes cubic curves.
    static void AddArc(QPainterPath& builder, const Types::Geometry::ArcSegment2D& segment);

    // The item tree's side of a path: SVG path data for a Qt Quick Shapes
    // PathSvg, which keeps arcs (sweep flag 1 for Clockwise). Figures
    // without segments are left out; numbers are written invariantly.
    static QString ToSystem(const Types::Geometry::PathGeometry2D& geometry);
    // A Shape item of the element under parent, made on engine: its fill,
    // stroke, thickness, join, cap (the start cap; a shape has one), miter
    // limit, fill rule, Transform and Size. Null when the element has no
    // data or the engine lacks QtQuick.Shapes.
    static QQuickItem* ToSystem(const Document::Geometry::Elements::Path2D& element, QQmlEngine& engine,
                                QQuickItem* parent);

    // The element a Shape item made by ToSystem shows: its path data, fill,
    // stroke, thickness (at least 0), join, cap (both ends), miter limit,
    // fill rule, Transform, and Size when the item has one (width or height
    // above 0). Fails ("shape") for an item that is no such Shape.
    static std::shared_ptr<Document::Geometry::Elements::Path2D> ToPortable(const QQuickItem& shape);

    // Joins, caps, miter limit and the dash pattern (in stroke widths) of
    // the element; the width is the caller's. A pattern of odd length is
    // repeated once, as Qt needs pairs.
    static QPen GetCanvasStrokeStyle(const Document::Geometry::Elements::IVectorElement2D& element);
    static QFont GetCanvasTextFormat(const Document::Geometry::Elements::Text2D& element);
    // Laid out on one unbounded line per paragraph.
    static std::unique_ptr<QTextLayout> ToWin2D(const Document::Geometry::Elements::Text2D& element);

    static void Clear(QPainter& session);
    static void FillRectangle(QPainter& session, const Types::Geometry::Rectangle2D& rectangle,
                              Types::Color::ColorComponents fillColor);
    // Nothing for a transparent colour.
    static void FillGeometry(QPainter& session, const QPainterPath& geometry, Types::Color::ColorComponents fillColor);
    static void DrawGeometry(QPainter& session, const QPainterPath& geometry, Types::Color::ColorComponents strokeColor,
                             double strokeThickness);
    static void DrawGeometry(QPainter& session, const QPainterPath& geometry, Types::Color::ColorComponents strokeColor,
                             double strokeThickness, QPen strokeStyle);
    static void DrawLine(QPainter& session, const Types::Geometry::Line2D& line,
                         Types::Color::ColorComponents strokeColor, double strokeThickness);
    // The whole image at the origin.
    static void DrawImage(QPainter& session, const QImage& bitmap, Types::Numerics::ProportionF opacity);
    static void Draw(QPainter& session, const Document::Geometry::Elements::Path2D& element);
    // The text is stored y-up: it is mirrored about its own centre line.
    // The painter's transform is put back afterwards.
    static void Draw(QPainter& session, const Document::Geometry::Elements::Text2D& element);

    // Dots on the path's points: radius 2 on each figure's start, 1 on
    // segment ends, 0.5 on control points and arc centres.
    static void Debug(QPainter& session, const Types::Geometry::PathGeometry2D& geometry);
    static void Debug(QPainter& session, const Types::Geometry::PathGeometry2D& geometry,
                      Types::Color::ColorComponents startColor, Types::Color::ColorComponents linePoint,
                      Types::Color::ColorComponents bezierPoint, Types::Color::ColorComponents bezierControl1,
                      Types::Color::ColorComponents bezierControl2);

    // A premultiplied image of width by height device-independent pixels at
    // devicePixelRatio; sizes are computed in 64 bits and clamped to
    // maxPixels a side. A size of 0 gives a null image.
    static QImage CreateTarget(double width, double height, double devicePixelRatio, bool clear = false,
                               std::int64_t maxPixels = 8192);

    static HsvColor ToHSV(Types::Color::ColorComponents components);
    // Always four parts: "major.minor.build.revision".
    static QString ToReadableString(const QVersionNumber& packageVersion);
};

} // namespace Kestrova::Shared::Canvas::Extensions
