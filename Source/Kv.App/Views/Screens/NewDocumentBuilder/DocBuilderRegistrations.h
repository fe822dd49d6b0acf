#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder {

// The builder screen of a window: its view model (which takes the files
// and builds other screens send) and its view.
void RegisterDocBuilderScreen(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
