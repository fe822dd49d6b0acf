#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Dashboard::v2::Share {

// The share dialog, its link settings and the collaborators dialog: each
// view model made anew for its document on every showing, with its view.
void RegisterSharingScreens(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Dashboard::v2::Share
