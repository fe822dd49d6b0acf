#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Parts::Settings {

// The Help and About pages' view models, once per modal scope: the settings
// screen, a modal, makes a page's view model when its section first shows
// and keeps it while it is open.
void RegisterHelpAndAboutPages(::Kestrova::Shared::Services::DependencyInjection::Container& container);
// The Miscellaneous page's view model, the same way.
void RegisterMiscPage(::Kestrova::Shared::Services::DependencyInjection::Container& container);
// The Account page's view model, the same way, over the cloud account service.
void RegisterAccountPage(::Kestrova::Shared::Services::DependencyInjection::Container& container);

// The Layout, Touch and Annotation pages' view models, once per modal scope,
// each over its window's models.
void RegisterLayoutTouchAndAnnotationPages(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Parts::Settings
