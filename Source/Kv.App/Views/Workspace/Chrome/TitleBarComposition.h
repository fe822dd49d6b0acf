#pragma once

#include <memory>

namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}

namespace Kestrova::Views::Workspace {
class WorkspaceView;
}

namespace Kestrova::Views::Workspace::Chrome {

// Puts the window's title bar and app icon into their regions of its
// workspace view; a part that cannot be made is logged and left out.
void ComposeTitleBar(WorkspaceView& view, Shared::Services::DependencyInjection::Scope& windowScope);

} // namespace Kestrova::Views::Workspace::Chrome
