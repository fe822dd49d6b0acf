#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Workspace::Chrome {

// The title bar's models: one TitleBarViewModel per window, and per request
// a TitleBarViewItem (given the host), a DocumentActionViewItem (given the
// host and the operations, the window's own when none is given) and a
// ProfileViewItem (given the operations). Until their owners provide them,
// the ticket and document-resource services are stand-ins that do nothing.
void RegisterChromeItems(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Workspace::Chrome
