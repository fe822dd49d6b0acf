#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services::Ticket {

// Issue tickets the user raises from the app.
class ITicketService
{
public:
    virtual ~ITicketService() = default;

    // Gathers what the ticket needs of the document and opens the ticket dialog.
    virtual Shared::Types::Async::SharedTask<void> RaiseDocumentHostIssue(std::shared_ptr<IDocumentHost> documentHost) = 0;
    // Opens the ticket dialog of that kind for the current document host.
    virtual void PromptDialog(Enumerations::TicketDialogType type) = 0;
};

// Until tickets can be raised: nothing opens, and asking says so in the log.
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
