#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QVariant>

namespace Kestrova::Themes::Symbols {

// Draws a preview converter's geometry (a QPainterPath) with a stroke, an
// optional fill and an optional dash pattern in stroke widths; in QML
// `GeometryShape` (import Kestrova.Themes).
class GeometryShape : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant geometry READ Geometry WRITE SetGeometry NOTIFY geometryChanged)
    Q_PROPERTY(QColor stroke READ Stroke WRITE SetStroke NOTIFY geometryChanged)
    Q_PROPERTY(QColor fill READ Fill WRITE SetFill NOTIFY geometryChanged)
    Q_PROPERTY(double strokeThickness READ StrokeThickness WRITE SetStrokeThickness NOTIFY geometryChanged)
    Q_PROPERTY(QList<double> dashes READ Dashes WRITE SetDashes NOTIFY geometryChanged)
    // Where the geometry's origin lies in the item: the previews' paths run
    // from (0, 0) and reach past it on every side.
    Q_PROPERTY(QPointF origin READ Origin WRITE SetOrigin NOTIFY geometryChanged)

public:
    explicit GeometryShape(QQuickItem* parent = nullptr);

    QVariant Geometry() const { return QVariant::fromValue(_path); }
    // Anything but a QPainterPath draws nothing.
    void SetGeometry(const QVariant& value);
    QColor Stroke() const { return _stroke; }
    void SetStroke(const QColor& value);
    QColor Fill() const { return _fill; }
    void SetFill(const QColor& value);
    double StrokeThickness() const { return _thickness; }
    void SetStrokeThickness(double value);
    QList<double> Dashes() const { return _dashes; }
    void SetDashes(const QList<double>& value);
    QPointF Origin() const { return _origin; }
    void SetOrigin(const QPointF& value);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void geometryChanged();

private:
    void Changed();

    QPainterPath _path;
    QColor _stroke = Qt::black;
    QColor _fill = Qt::transparent;
    double _thickness = 1;
    QList<double> _dashes;
    QPointF _origin;
};

} // namespace Kestrova::Themes::Symbols
