#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Parts::Settings {

// The Help and About pages' view models, new on each request: the settings
// screen makes a page's view model when its section first shows.
void RegisterHelpAndAboutPages(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Parts::Settings
