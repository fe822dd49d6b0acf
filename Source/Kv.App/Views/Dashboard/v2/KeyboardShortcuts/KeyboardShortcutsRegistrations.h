#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// The shortcut screen, its view model and its editor, once per modal
// scope; the window's accelerator keys once per window.
void RegisterKeyboardShortcutScreen(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
