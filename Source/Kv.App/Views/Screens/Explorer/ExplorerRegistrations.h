#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Screens::Explorer {

// The file explorer, its "My Folders" part and the part's folder entries,
// each made anew per request in the window's scope.
void RegisterExplorer(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Screens::Explorer
