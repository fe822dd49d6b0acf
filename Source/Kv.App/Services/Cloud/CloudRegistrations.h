#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services {

// Registers for the process the cloud's addresses (IApiVersionService), its
// state (IAppCloudState), the sign-in (IAuthenticationService, its user
// restored from the settings on first use) and the REST client
// (IWebService), and per window the login and session-expired services,
// which need the window's dialogs. Needs IOperatingSystemInfo, which
// start-up registers.
void RegisterCloudServices(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services
