#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/ILeftSideMenu.h"

#include <functional>

namespace Kestrova::Views::Workspace::Chrome::Menus {

// A menu whose width the user drags.
class ILeftSideMenuResizeable : public virtual ILeftSideMenu
{
public:
    virtual void OnResizeCompleted() = 0;
    // The menu may change its own width; the host reads it back.
    virtual void OnMovingDragBarDoubleTapped() = 0;
    // The host's callback, which the menu calls after changing its own width.
    virtual void RegisterUpdateMenuWidthUIAction(std::function<void()> action) = 0;
    virtual void TryUpdateMenuWidthUI() = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
