#pragma once

namespace Kestrova::Controls::HyperLinks {

// Where a pop-up of the link menu opens, seen from the link.
enum class HyperLinkMenuOpenDirection {
    Bottom = 0,
    Top = 1,
    Right = 2,
    Left = 3,
};

// Where the menu's style pop-ups and its editing panel open; the selection
// service fills it when it opens a menu.
class HyperLinkContextMenuOption
{
public:
    HyperLinkMenuOpenDirection StylePanelOpenDirection() const { return _stylePanelOpenDirection; }
    void SetStylePanelOpenDirection(HyperLinkMenuOpenDirection value) { _stylePanelOpenDirection = value; }
    HyperLinkMenuOpenDirection HyperLinkPanelOpenDirection() const { return _hyperLinkPanelOpenDirection; }
    void SetHyperLinkPanelOpenDirection(HyperLinkMenuOpenDirection value) { _hyperLinkPanelOpenDirection = value; }

private:
    HyperLinkMenuOpenDirection _stylePanelOpenDirection = HyperLinkMenuOpenDirection::Bottom;
    HyperLinkMenuOpenDirection _hyperLinkPanelOpenDirection = HyperLinkMenuOpenDirection::Left;
};

} // namespace Kestrova::Controls::HyperLinks
