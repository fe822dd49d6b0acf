// A ticket service for the tests of views that offer one.
#pragma once

#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services::Ticket {

// Where no window hosts the dialog: nothing opens, and asking says so in the log.
class NullTicketService final : public ITicketService
{
public:
    Shared::Types::Async::SharedTask<void> RaiseDocumentHostIssue(std::shared_ptr<IDocumentHost>) override { co_return; }
    void PromptDialog(Enumerations::TicketDialogType) override
    {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Tickets are not available.")).Write();
    }
};

} // namespace Kestrova::Services::Ticket
