#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Modals {

// What the start-up pop-ups show: the make-default offer and its flow, the
// what's-new screen, the terms, and the pop-up sequence itself.
void RegisterStartScreens(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Modals
