/*
 * Lists the border styles a tool may take, and asking can itself change the tool, because a cloud
 * rectangle's None is replaced on the way.
 */
#include "Kv.Shared.Canvas.Tools.Model/BorderStyleExtensions.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

namespace Kestrova::Shared::Canvas::Tools::Model {

QList<BorderStyleExtensions::BorderStyle> BorderStyleExtensions::GetAvailableBorderStyles(KvPdfTool& tool)
{
    QList<BorderStyle> styles{BorderStyle::None, BorderStyle::Cloud};
    if (tool.Type() != KvPdfToolType::ShapeRectangleCloud)
        return styles;
    styles.removeAll(BorderStyle::None);
    // Only None is replaced; Undefined stays.
    if (tool.BorderStyle() == BorderStyle::None)
        tool.SetBorderStyle(styles.first());
    return styles;
}

} // namespace Kestrova::Shared::Canvas::Tools::Model
