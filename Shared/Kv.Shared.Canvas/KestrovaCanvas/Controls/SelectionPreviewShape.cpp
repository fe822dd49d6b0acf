/*
 * Builds an outline path from a vertex list in one of three static factories and paints it as a
 * dashed stroke. The constructor places and sizes the item from the path's bounds, and paint
 * shifts back by the same origin, so the path itself stays in the vertices' coordinates.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionPreviewShape.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

namespace {

bool IsFinite(Point2D p)
{
    return std::isfinite(p.X()) && std::isfinite(p.Y());
}

QPointF Q(Point2D p)
{
    return QPointF(p.X(), p.Y());
}

} // namespace

SelectionPreviewShape::SelectionPreviewShape(QPainterPath path, QQuickItem* parent)
    : QQuickPaintedItem(parent), _path(std::move(path))
{
    // Input is off in every form so that this overlay does not take events meant for the vertex
    // handles.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    setEnabled(false);
    setAntialiasing(true);
    // The stroke stands half its thickness out of the outline.
    const double margin = StrokeThickness;
    const QRectF bounds = _path.isEmpty() ? QRectF() : _path.boundingRect();
    // An outline from (10, 20) to (110, 70) gives an item at (7.5, 17.5) of 105 by 55, which
    // leaves the stroke room inside the painted area.
    _origin = bounds.topLeft() - QPointF(margin, margin);
    setPosition(_origin);
    setSize(QSizeF(bounds.width() + 2 * margin, bounds.height() + 2 * margin));
}

QQuickItem* SelectionPreviewShape::CreatePolyline(const VertexList& vertices, int)
{
    QPainterPath path;
    bool first = true;
    for (const Point2D& v : vertices) {
        // A non-finite vertex is left out and its neighbours are joined directly.
        if (!IsFinite(v))
            continue;
        if (first)
            path.moveTo(Q(v));
        else
            path.lineTo(Q(v));
        first = false;
    }
    return new SelectionPreviewShape(path);
}

QQuickItem* SelectionPreviewShape::CreateLine(const VertexList& vertices, int)
{
    QPainterPath path;
    if (vertices.size() >= 2 && IsFinite(vertices[0]) && IsFinite(vertices[1])) {
        path.moveTo(Q(vertices[0]));
        path.lineTo(Q(vertices[1]));
    }
    return new SelectionPreviewShape(path);
}

QQuickItem* SelectionPreviewShape::CreateCallout(const VertexList& vertices, int)
{
    QPainterPath path;
    // Six vertices are required although only 0, 1, 2 and 4 are drawn; 2 and 4 span the box.
    bool finite = vertices.size() >= 6;
    for (int i = 0; finite && i < 6; ++i)
        finite = IsFinite(vertices[i]);
    if (finite) {
        const Rectangle2D box = Rectangle2D::From({vertices[2], vertices[4]});
        path.addRect(QRectF(box.MinX(), box.MinY(), box.Width(), box.Height()));
        // The leader ends on the side of the box nearest to its knee.
        path.moveTo(Q(vertices[0]));
        path.lineTo(Q(vertices[1]));
        path.lineTo(Q(box.GetNearestSidePoint(vertices[1])));
    }
    return new SelectionPreviewShape(path);
}

void SelectionPreviewShape::paint(QPainter* painter)
{
    if (_path.isEmpty())
        return;
    QPen pen(Stroke(), StrokeThickness, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern(DashPattern());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->translate(-_origin);
    painter->drawPath(_path);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
