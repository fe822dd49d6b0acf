#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Workspace::Chrome {

// The window's left side bar and utility bar, their views and the side
// bar's commands for the window's keys.
void RegisterLeftSideBar(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Workspace::Chrome
