#pragma once

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Services::Ticket {

// A window's ticket service and the ticket dialog, made in a modal scope of
// its own each time it opens.
void RegisterTickets(Shared::Services::DependencyInjection::Container& container);

// The ticket dialog for a record, with its view model, as the modal's.
void RegisterTicketModals(Modal::ModalFactories& modals);

} // namespace Kestrova::Services::Ticket
