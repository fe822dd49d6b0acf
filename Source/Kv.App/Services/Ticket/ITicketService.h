#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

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
};

// Until tickets can be raised: nothing opens.
class NullTicketService final : public ITicketService
{
public:
    Shared::Types::Async::SharedTask<void> RaiseDocumentHostIssue(std::shared_ptr<IDocumentHost>) override { co_return; }
};

} // namespace Kestrova::Services::Ticket
