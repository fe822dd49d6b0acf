#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services::Ticket {

// Opens the window's ticket dialog: an issue report or a suggestion.
class ITicketService
{
public:
    virtual ~ITicketService() = default;

    // An issue about that document (null: about none); completes when the
    // dialog has closed.
    virtual Shared::Types::Async::SharedTask<void> RaiseDocumentHostIssue(std::shared_ptr<IDocumentHost> documentHost) = 0;
    // An issue about the shown document, or a suggestion; returns at once.
    virtual void PromptDialog(Enumerations::TicketDialogType type) = 0;
};

} // namespace Kestrova::Services::Ticket
