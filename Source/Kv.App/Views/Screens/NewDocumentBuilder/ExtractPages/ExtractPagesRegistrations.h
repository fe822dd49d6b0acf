#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages {

// The page-grid dialog (its view model once per modal scope, its view) and
// the window's service that fills it from open tabs.
void RegisterExtractPages(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages
