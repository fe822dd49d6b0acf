#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}

namespace Kestrova::Views::Workspace {
class WorkspaceView;
}

namespace Kestrova::Views::Workspace::Chrome {

// The window's side-menu host, its dock state and the documents menu with
// its items.
void RegisterLeftSideMenu(Shared::Services::DependencyInjection::Container& container);

// Puts the window's side-menu host into the workspace: its width feeds the
// layout's menu width, the room beside the side bar its maximum.
void ComposeLeftSideMenu(WorkspaceView& view, Shared::Services::DependencyInjection::Scope& windowScope);

} // namespace Kestrova::Views::Workspace::Chrome
