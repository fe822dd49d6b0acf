#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Screens {

// The settings screen, its view model (made with the section it opens at)
// and the makers of its pages, once per modal scope.
void RegisterSettingsScreen(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Screens
