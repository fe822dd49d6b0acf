#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace Kestrova::Views::Toolbar::ToolbarTipLayout {

constexpr double ArrowDepth = 9;
constexpr double EdgeMargin = 10;

struct Placement
{
    // The balloon's margins in the view: left, top, right, bottom.
    QMarginsF Margin;
    // "top", "bottom", "left" or "right": where the arrow points from.
    QString ArrowSide;
};

// Where the balloon goes for a slot at `slot` (in the view), a content of
// `content` and a view `viewHeight` high. Along a horizontal strip only the
// left edge is kept off the view's edge; along a vertical one the bottom
// limit is applied last, so a view shorter than the content comes out above
// the top edge margin rather than running off the bottom.
Placement Place(Enumerations::ToolbarDockState state, bool horizontal, const QRectF& slot, const QSizeF& content,
                double viewHeight);

} // namespace Kestrova::Views::Toolbar::ToolbarTipLayout
