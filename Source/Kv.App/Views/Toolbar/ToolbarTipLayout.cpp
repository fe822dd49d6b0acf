/*
 * Computes the margins and arrow side of a toolbar tip from plain geometry, centring it on its
 * slot and then limiting it.
 */
#include "Kv.App/Views/Toolbar/ToolbarTipLayout.h"

#include <algorithm>

namespace Kestrova::Views::Toolbar::ToolbarTipLayout {

using DockState = Enumerations::ToolbarDockState;

Placement Place(DockState state, bool horizontal, const QRectF& slot, const QSizeF& content, double viewHeight)
{
    if (horizontal) {
        // A slot at 20, 40 wide, with content 200 wide gives 20 + 20 - 100 = -60, raised to 10.
        const double left = std::max(slot.left() + slot.width() / 2 - content.width() / 2, EdgeMargin);
        if (state == DockState::FloatingTop || state == DockState::DockedTop)
            return {QMarginsF(left, ArrowDepth, EdgeMargin, 0), QStringLiteral("top")};
        return {QMarginsF(left, 0, EdgeMargin, ArrowDepth), QStringLiteral("bottom")};
    }
    double top = std::max(slot.top() + slot.height() / 2 - content.height() / 2, EdgeMargin);
    // Slot centre 520, content 100, view 560: 470 is lowered to 450.
    top = std::min(top, viewHeight - content.height() - EdgeMargin);
    if (state == DockState::FloatingLeft || state == DockState::DockedLeft)
        return {QMarginsF(ArrowDepth, top, 0, EdgeMargin), QStringLiteral("left")};
    return {QMarginsF(0, top, ArrowDepth, EdgeMargin), QStringLiteral("right")};
}

} // namespace Kestrova::Views::Toolbar::ToolbarTipLayout
