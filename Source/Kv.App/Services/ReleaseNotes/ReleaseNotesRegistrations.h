#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services::ReleaseNotes {

// Registers for the process the web service (IWebService, over two HTTP
// client wrappers made on the resolving thread; nobody signs in) and the
// release-notes service (IReleaseNotesService, its address read once from
// the ReleaseNotesServiceAddress setting), and per window the what's-new
// service (IWhatsNewService; no what's-new screen exists yet, so nothing
// shows and pending notes stay pending). Needs IOperatingSystemInfo, which
// start-up registers.
void RegisterReleaseNotesServices(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services::ReleaseNotes
