#pragma once

namespace Kestrova::Views::Toolbar {

// The one-off tips the toolbar points at one of its items.
enum class ToolbarTooltipType { DisabledTool = 0, Snapshot = 1, ToolLock = 2, Sound = 3 };

} // namespace Kestrova::Views::Toolbar
