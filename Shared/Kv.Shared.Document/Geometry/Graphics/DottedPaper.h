/*
 * Declares a page template that computes its margins, gaps and dot radius when built, so Draw only
 * reads them and can be called again with the same layout.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// Dots in rows, every other row shifted when isometric.
class DottedPaper final : public PaperTemplateBase
{
public:
    DottedPaper(Types::Numerics::Length gap, bool isIsometric, const Types::Geometry::Rectangle2D& bounds);

    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    double _topMargin;
    double _leftMargin;
    // Twice the row gap when isometric, otherwise equal to it.
    double _dotHorizontalGap;
    double _rowGap;
    double _dotRadius;
    bool _isIsometric;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
