#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The template picker with its overview and custom pages, the rename and
// delete dialogs (once per modal), the creation dialog and its
// confirmation (new for each request), and the settings screen's template
// page. Everything here asks the container for the template service when it
// is made.
void RegisterTemplatePicker(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
