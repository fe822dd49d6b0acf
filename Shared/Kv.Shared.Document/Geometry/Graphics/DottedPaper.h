#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// Dots in rows, every other row shifted when isometric.
class DottedPaper final : public IVectorGraphic
{
public:
    DottedPaper(Types::Numerics::Length gap, bool isIsometric, const Types::Geometry::Rectangle2D& bounds);

    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
    double _topMargin;
    double _leftMargin;
    double _dotHorizontalGap;
    double _rowGap;
    double _dotRadius;
    bool _isIsometric;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
