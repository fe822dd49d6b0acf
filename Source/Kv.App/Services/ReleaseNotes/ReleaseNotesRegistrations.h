#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services::ReleaseNotes {

// Registers for the process the release-notes service (IReleaseNotesService, its address read once from
// the ReleaseNotesServiceAddress setting), and per window the what's-new
// service (IWhatsNewService; no what's-new screen exists yet, so nothing
// shows and pending notes stay pending). Needs the web service of the cloud
// registrations.
void RegisterReleaseNotesServices(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services::ReleaseNotes
