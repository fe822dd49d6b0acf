/*
 * Paints a vector path with a fill and an optional, possibly dashed outline. The setters store
 * their value and go through Changed, which schedules a repaint and emits one signal shared by all
 * properties. paint then builds the pen and brush afresh from the stored values.
 */
#include "Kv.App/Themes/Symbols/GeometryShape.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace Kestrova::Themes::Symbols {

GeometryShape::GeometryShape(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GeometryShape::SetGeometry(const QVariant& value)
{
    // Anything but a QPainterPath clears the shape.
    _path = value.metaType() == QMetaType::fromType<QPainterPath>() ? value.value<QPainterPath>() : QPainterPath();
    Changed();
}

void GeometryShape::SetStroke(const QColor& value)
{
    _stroke = value;
    Changed();
}

void GeometryShape::SetFill(const QColor& value)
{
    _fill = value;
    Changed();
}

// Zero is accepted and means no outline; a negative, infinite or NaN value changes nothing and
// emits nothing.
void GeometryShape::SetStrokeThickness(double value)
{
    // A thickness that is no positive number keeps the last one.
    if (std::isfinite(value) && value >= 0) {
        _thickness = value;
        Changed();
    }
}

void GeometryShape::SetDashes(const QList<double>& value)
{
    _dashes = value;
    Changed();
}

void GeometryShape::SetOrigin(const QPointF& value)
{
    if (_origin == value)
        return;
    _origin = value;
    Changed();
}

void GeometryShape::Changed()
{
    update();
    Q_EMIT geometryChanged();
}

void GeometryShape::paint(QPainter* painter)
{
    if (_path.isEmpty())
        return;
    QPen pen(_stroke, _thickness);
    // The default square cap would lengthen each dash by half the pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    // An odd-length or non-positive pattern would be refused by the painter.
    bool usable = !_dashes.isEmpty() && _dashes.size() % 2 == 0;
    // {4, 2} passes, while {4, 2, 1} and {4, 0} give a solid line. Qt counts dashes in pen widths:
    // at thickness 2, {4, 2} draws 8 and skips 4.
    for (double entry : _dashes)
        usable = usable && std::isfinite(entry) && entry > 0;
    if (usable)
        pen.setDashPattern(QList<qreal>(_dashes.begin(), _dashes.end()));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(_thickness > 0 ? pen : QPen(Qt::NoPen));
    painter->setBrush(_fill);
    painter->translate(_origin);
    painter->drawPath(_path);
}

} // namespace Kestrova::Themes::Symbols
