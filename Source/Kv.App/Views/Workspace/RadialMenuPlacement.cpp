/*
 * Holds the menu's translation and flick padding and notifies the markup when they change. The
 * numbers and the decision on which double taps count come from WorkspaceViewInteraction; this
 * class applies them and calls the owner's actions, either of which may be empty.
 */
#include "Kv.App/Views/Workspace/RadialMenuPlacement.h"

#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

namespace Kestrova::Views::Workspace {

RadialMenuPlacement::RadialMenuPlacement(Actions actions)
    : _actions(std::move(actions)), _padding(WorkspaceViewInteraction::RadialClosedPadding)
{
}

void RadialMenuPlacement::SetTranslate(QPointF value)
{
    const QPointF old = _translate;
    // Both coordinates are stored before the first notification, so a listener to TranslateX
    // already reads the new TranslateY. Going from (10, 20) to (10, 50) raises TranslateY alone.
    _translate = value;
    if (old.x() != value.x())
        RaisePropertyChanged(u"TranslateX");
    if (old.y() != value.y())
        RaisePropertyChanged(u"TranslateY");
}

void RadialMenuPlacement::OnRadialMenuLoaded(double windowWidth)
{
    SetTranslate(WorkspaceViewInteraction::RadialRestingPosition(windowWidth));
    // Loading also resets the padding to the closed menu's.
    SetValue(_padding, WorkspaceViewInteraction::RadialFlickPadding(false), "FlickPadding");
}

void RadialMenuPlacement::OnRadialOpenChanged(bool isRadialOpen)
{
    SetValue(_padding, WorkspaceViewInteraction::RadialFlickPadding(isRadialOpen), "FlickPadding");
}

bool RadialMenuPlacement::OnDoubleTapped(Shared::Canvas::KestrovaCanvas::DoubleTapAction action, bool isTouch,
                                         bool isRadialMenuVisible, QPointF tapInContainer)
{
    if (!WorkspaceViewInteraction::IsRadialMenuDoubleTap(action, isTouch))
        return false;
    // A hidden menu is shown first, then closed, then moved to the tap.
    if (!isRadialMenuVisible && _actions.ShowRadialMenuAndToolbar)
        _actions.ShowRadialMenuAndToolbar();
    if (_actions.CloseRadialMenu)
        _actions.CloseRadialMenu();
    SetTranslate(tapInContainer);
    return true;
}

const Shared::Foundation::Qml::BindingTable<RadialMenuPlacement>& RadialMenuPlacement::Bindings()
{
    using M = RadialMenuPlacement;
    // Built once, on the first call. The names must equal those raised on changes, or the markup
    // would miss updates.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("TranslateX", &M::TranslateX)
                                  .Property("TranslateY", &M::TranslateY)
                                  .Property("FlickPadding", &M::FlickPadding);
    return table;
}

} // namespace Kestrova::Views::Workspace
