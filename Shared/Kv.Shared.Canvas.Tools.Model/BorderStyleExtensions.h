#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>

namespace Kestrova::Shared::Canvas::Tools::Model {

class KvPdfTool;

// The border styles the toolbar offers for a tool.
class BorderStyleExtensions
{
public:
    using BorderStyle = Types::Geometry::Enumerations::BorderStyle;

    // None and Cloud; a cloud rectangle gets Cloud alone, and when its
    // style is None the tool is switched to Cloud. Undefined, which means
    // "no change", is never offered, so it is never stored on a tool.
    static QList<BorderStyle> GetAvailableBorderStyles(KvPdfTool& tool);
};

} // namespace Kestrova::Shared::Canvas::Tools::Model
