#pragma once

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>

#include <chrono>

namespace Kestrova::Shared::Canvas::Extensions {

// A dashed rectangle outline, the shape of an annotation cut to the
// clipboard. Its dash properties are named as a Shapes ShapePath's, so the
// same animation drives either.
class DashedRectangleItem final : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(qreal dashOffset READ DashOffset WRITE SetDashOffset NOTIFY dashOffsetChanged)
    Q_PROPERTY(QList<qreal> dashPattern READ DashPattern WRITE SetDashPattern)

public:
    explicit DashedRectangleItem(QQuickItem* parent = nullptr);

    qreal DashOffset() const { return _dashOffset; }
    void SetDashOffset(qreal value);
    const QList<qreal>& DashPattern() const { return _dashPattern; }
    void SetDashPattern(QList<qreal> value);
    QColor Stroke() const { return _stroke; }
    qreal StrokeThickness() const { return _strokeThickness; }
    QColor Fill() const { return _fill; }

    void paint(QPainter* painter) override;

signals:
    void dashOffsetChanged();

private:
    qreal _dashOffset = 0;
    QList<qreal> _dashPattern;
    QColor _stroke = QColor(QStringLiteral("#878E97"));
    qreal _strokeThickness = 2.0;
    QColor _fill = Qt::white;
};

class ShapeExtensions
{
public:
    // Makes the dashes crawl along the outline without end: the dash offset
    // runs linearly from 0 to minus one dash period, again and again. The
    // animation belongs to shape. shape needs "dashOffset" and "dashPattern".
    static void ApplyMarchingAntsAnimation(QObject* shape, std::chrono::milliseconds duration);

    // The outline of a cut annotation over outline (page units): dashes
    // {1, 2}, marching over 0.3 seconds.
    static DashedRectangleItem* CreateCutOutline(const Types::Geometry::Rectangle2D& outline);
};

} // namespace Kestrova::Shared::Canvas::Extensions
