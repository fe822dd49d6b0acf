/*
 * Declares a page template that is created from page bounds and a spacing, then asked through Draw
 * for its ruling as vector elements.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// A square grid.
class GraphPaper final : public RuledTemplateBase
{
public:
    static GraphPaper CreateForPage(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::Length spacing);

    // Const, so one paper can be drawn repeatedly from the same settings.
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    using RuledTemplateBase::RuledTemplateBase;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
