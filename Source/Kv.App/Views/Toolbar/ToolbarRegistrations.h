#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Toolbar {

// Registers the window's toolbar: one ToolbarViewModel and one
// ToolbarEditViewModel per window, item view models made over the window's
// canvas state and display, and the panel's editor factories (each editor
// adds its own; until then its group shows no editor).
void RegisterToolbar(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Toolbar
