/*
 * Declares a page template of hexagons whose size is fixed at construction, while bounds and
 * matrix come from the template base.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// Hexagons of the given radius, columns 1.5 radii apart.
class HexagonGridPaper final : public PaperTemplateBase
{
public:
    HexagonGridPaper(Types::Numerics::Length radius, const Types::Geometry::Rectangle2D& bounds);

    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    // Distance from center to corner, already converted from Length; the step sizes derive from
    // it.
    double _radius;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
