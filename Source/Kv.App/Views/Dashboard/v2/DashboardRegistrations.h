#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Dashboard::v2 {

// The home screen of each window: its data service (the recent local files
// and the cloud documents), the file items' factory and the view model.
void RegisterDashboard(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Dashboard::v2
