#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QQuickPaintedItem>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

// The dashed outline a shape will take while one of its vertices is dragged:
// a polyline through the vertices, the line between the first two, or a
// callout's text box with its leader. It lies over the vertex canvas in the
// vertices' coordinates and takes no pointer input.
class SelectionPreviewShape final : public QQuickPaintedItem
{
    Q_OBJECT

public:
    using VertexList = QList<Types::Geometry::Point2D>;

    static constexpr double StrokeThickness = 2.5;

    // The outline; the item is sized to hold it with its stroke.
    explicit SelectionPreviewShape(QPainterPath path, QQuickItem* parent = nullptr);

    // The shape factories a selection hands to its visual; the caller owns
    // the item. Too few vertices give an empty outline.
    static QQuickItem* CreatePolyline(const VertexList& vertices, int index);
    static QQuickItem* CreateLine(const VertexList& vertices, int index);
    // vertices: the leader's start and knee, then the text box's corners.
    static QQuickItem* CreateCallout(const VertexList& vertices, int index);

    // In the coordinates the item was made in (the vertices').
    const QPainterPath& Path() const { return _path; }
    QColor Stroke() const { return Qt::black; }
    // In units of the stroke's thickness.
    QList<qreal> DashPattern() const { return {2.0, 2.0}; }

    void paint(QPainter* painter) override;

private:
    QPainterPath _path;
    QPointF _origin;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
