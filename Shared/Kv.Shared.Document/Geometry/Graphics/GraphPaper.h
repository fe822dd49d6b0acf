#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// A square grid.
class GraphPaper final : public IVectorGraphic
{
public:
    static GraphPaper CreateForPage(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::Length spacing);

    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    double Spacing() const { return _spacing; }
    void SetSpacing(double value) { _spacing = value; }
    Types::Numerics::UFloat Thickness() const { return _thickness; }
    void SetThickness(Types::Numerics::UFloat value) { _thickness = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }

private:
    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
    double _spacing = 0;
    Types::Numerics::UFloat _thickness;
    Types::Color::ColorComponents _color;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
