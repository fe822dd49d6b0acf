/*
 * Declares graph paper that is configured through CreateForPage or the setters and rendered on
 * demand by Draw. No grid is cached, so a setter takes effect at the next Draw.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// A fine grid under a coarser one every MajorCount lines.
class QuadrillePaper final : public PaperTemplateBase
{
public:
    // Leaves spacing and major count at 0; while they stay so, Draw returns two paths without
    // lines.
    QuadrillePaper() = default;
    // The spacing is a Length here and is converted to points, the unit SetSpacing expects.
    static QuadrillePaper CreateForPage(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::Length spacing);
    // One grid element; nothing drawn for a step that is not above 0.
    static std::shared_ptr<Elements::IVectorElement2D> CreateGrid(const Types::Geometry::Rectangle2D& bounds,
                                                                  double spacing, Types::Numerics::UFloat thickness,
                                                                  Types::Color::ColorComponents color,
                                                                  const Types::Geometry::Matrix2D& matrix);

    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    double Spacing() const { return _spacing; }
    // Changes both grids, as the coarse step is the major count times this value.
    void SetSpacing(double value) { _spacing = value; }
    std::uint32_t MajorCount() const { return _majorCount; }
    // At 1 the coarse lines share the step of the fine ones; at 0 the coarse grid is empty.
    void SetMajorCount(std::uint32_t value) { _majorCount = value; }
    Types::Numerics::UFloat ThicknessMinor() const { return _thicknessMinor; }
    void SetThicknessMinor(Types::Numerics::UFloat value) { _thicknessMinor = value; }
    Types::Numerics::UFloat ThicknessMajor() const { return _thicknessMajor; }
    void SetThicknessMajor(Types::Numerics::UFloat value) { _thicknessMajor = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }

private:
    QuadrillePaper(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::Length spacing);

    // In points, not millimetres.
    double _spacing = 0;
    std::uint32_t _majorCount = 0;
    Types::Numerics::UFloat _thicknessMinor;
    Types::Numerics::UFloat _thicknessMajor;
    Types::Color::ColorComponents _color;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
