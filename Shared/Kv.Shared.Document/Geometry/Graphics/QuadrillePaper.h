#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// A fine grid under a coarser one every MajorCount lines.
class QuadrillePaper final : public IVectorGraphic
{
public:
    static QuadrillePaper CreateForPage(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::Length spacing);
    // One grid element; nothing drawn for a step that is not above 0.
    static std::shared_ptr<Elements::IVectorElement2D> CreateGrid(const Types::Geometry::Rectangle2D& bounds,
                                                                  double spacing, Types::Numerics::UFloat thickness,
                                                                  Types::Color::ColorComponents color,
                                                                  const Types::Geometry::Matrix2D& matrix);

    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    double Spacing() const { return _spacing; }
    void SetSpacing(double value) { _spacing = value; }
    std::uint32_t MajorCount() const { return _majorCount; }
    void SetMajorCount(std::uint32_t value) { _majorCount = value; }
    Types::Numerics::UFloat ThicknessMinor() const { return _thicknessMinor; }
    void SetThicknessMinor(Types::Numerics::UFloat value) { _thicknessMinor = value; }
    Types::Numerics::UFloat ThicknessMajor() const { return _thicknessMajor; }
    void SetThicknessMajor(Types::Numerics::UFloat value) { _thicknessMajor = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }

private:
    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
    double _spacing = 0;
    std::uint32_t _majorCount = 0;
    Types::Numerics::UFloat _thicknessMinor;
    Types::Numerics::UFloat _thicknessMajor;
    Types::Color::ColorComponents _color;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
