#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cstdint>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// Cornell notes: rules, a cue column and a summary area at the bottom.
class CornellRuledPaper final : public PaperTemplateBase
{
public:
    explicit CornellRuledPaper(const Types::Geometry::Rectangle2D& bounds);

    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    double _topMargin;
    double _leftMargin;
    double _bottomSummaryLineMargin;
    double _spacing;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
