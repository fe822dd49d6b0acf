#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services::Ticket {

// A window's ticket service and the ticket dialog, made in a modal scope of
// its own each time it opens.
void RegisterTickets(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services::Ticket
