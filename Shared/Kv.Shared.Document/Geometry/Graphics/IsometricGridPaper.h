/*
 * Declares a ruled page template with an adjustable slope: create it for a page, optionally change
 * the angle, then draw. Spacing, color and thickness come from the ruled base.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// Vertical lines crossed by lines rising and falling at Angle.
class IsometricGridPaper final : public RuledTemplateBase
{
public:
    IsometricGridPaper() = default;
    static IsometricGridPaper CreateForPage(const Types::Geometry::Rectangle2D& bounds,
                                            Types::Numerics::Length spacing);

    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    Types::Numerics::Angle Angle() const { return _angle; }
    // Takes effect at the next Draw, which derives slope and step from it.
    void SetAngle(Types::Numerics::Angle value) { _angle = value; }

private:
    using RuledTemplateBase::RuledTemplateBase;

    // Measured from the horizontal; 30 degrees makes the triangles equilateral.
    Types::Numerics::Angle _angle = Types::Numerics::Angle::FromDegrees(30);
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
