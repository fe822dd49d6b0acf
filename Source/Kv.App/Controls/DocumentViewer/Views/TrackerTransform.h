#pragma once

#include <QPointF>
#include <QQuickTransform>
#include <QSizeF>

#include <optional>

class QQuickItem;

namespace Kestrova::Controls::DocViewer::Layers {

// The translation part of an overlay's render transform. Moving an overlay
// through it only re-renders: no polish, no layout of anything around it.
class TrackerTransform final : public QQuickTransform
{
    Q_OBJECT

public:
    explicit TrackerTransform(QObject* parent = nullptr) : QQuickTransform(parent) {}

    double TranslateX() const { return _translateX; }
    double TranslateY() const { return _translateY; }
    void SetTranslateX(double value);
    void SetTranslateY(double value);
    void SetTranslate(QPointF value);

    void applyTo(QMatrix4x4* matrix) const override;

    // A new transform appended to item's transforms.
    static TrackerTransform* AppendTo(QQuickItem* item);

private:
    double _translateX = 0;
    double _translateY = 0;
};

// The corner of a box of size child placed at point inside a box of size
// container, each axis kept within [0, container - child]; none when the
// child is larger than the container on either axis.
std::optional<QPointF> ClampIntoLayer(QPointF point, QSizeF container, QSizeF child);

} // namespace Kestrova::Controls::DocViewer::Layers
