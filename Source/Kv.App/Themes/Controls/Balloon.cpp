/*
 * Keeps a balloon's four arrow flags in step with its placement, and gives both controls the QML
 * template that draws them.
 */
#include "Kv.App/Themes/Controls/Balloon.h"

namespace Kestrova::Themes::Controls {

Balloon::Balloon(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/Balloon.qml")), parent)
{
}

void Balloon::SetArrowPlacement(int value)
{
    if (_placement == value)
        return;
    _placement = value;
    SynchroniseArrows();
}

void Balloon::SynchroniseArrows()
{
    // A value outside 0 to 3, such as Unset, matches no side and hides every arrow.
    for (int side = Top; side <= Right; ++side)
        _visible[side] = side == _placement;
    Q_EMIT arrowsChanged();
}

RadialProgressBarEx::RadialProgressBarEx(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/RadialProgressBarEx.qml")), parent)
{
}

} // namespace Kestrova::Themes::Controls
