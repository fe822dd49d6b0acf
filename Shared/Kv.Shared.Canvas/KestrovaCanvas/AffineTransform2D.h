#pragma once

#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QQuickTransform>

class QQuickItem;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// The render transform of an item from a Matrix2D: the item's local
// coordinates go through the matrix before its position is added.
class AffineTransform2D final : public QQuickTransform
{
    Q_OBJECT

public:
    explicit AffineTransform2D(QObject* parent = nullptr) : QQuickTransform(parent) {}

    const Types::Geometry::Matrix2D& Matrix() const { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value);

    void applyTo(QMatrix4x4* matrix) const override;

    // Makes matrix the item's one render transform.
    static AffineTransform2D* Set(QQuickItem* item, const Types::Geometry::Matrix2D& matrix);
    // The item's transform when it is exactly one of these, else null.
    static AffineTransform2D* Of(QQuickItem* item);

private:
    Types::Geometry::Matrix2D _matrix;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
