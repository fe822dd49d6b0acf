#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

// What every page template starts from: its page area, and the flip about
// the area's centre that lets it draw downward from the top edge.
class PaperTemplateBase : public IVectorGraphic
{
public:
    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }

protected:
    PaperTemplateBase() = default;
    explicit PaperTemplateBase(const Types::Geometry::Rectangle2D& bounds);

    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
};

// A template of thin light-blue rules at one spacing.
class RuledTemplateBase : public PaperTemplateBase
{
public:
    double Spacing() const { return _spacing; }
    void SetSpacing(double value) { _spacing = value; }
    Types::Numerics::UFloat Thickness() const { return _thickness; }
    void SetThickness(Types::Numerics::UFloat value) { _thickness = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }

protected:
    RuledTemplateBase() = default;
    RuledTemplateBase(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::Length spacing);

    double _spacing = 0;
    Types::Numerics::UFloat _thickness;
    Types::Color::ColorComponents _color;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
