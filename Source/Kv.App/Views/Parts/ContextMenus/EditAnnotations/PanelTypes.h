#pragma once

namespace Kestrova::Views::Parts::ContextMenus {

// Makes the workspace components and the property panels that share their
// module ("Kestrova.Components 1.0") known to QML: what a view that shows a
// document's panels registers. Once per process, before the first of them
// loads; later calls do nothing.
void RegisterPanelTypes();

} // namespace Kestrova::Views::Parts::ContextMenus
