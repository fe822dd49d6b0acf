#pragma once

#include "Kv.App/Services/Ticket/ITicketService.h"

#include <memory>

namespace Kestrova::AppData::UI {
class IDocumentHostDisplay;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Services::Ticket {

// A window's ticket dialogs, each in a modal of its own. Keeps nothing
// between calls. UI thread.
class TicketService final : public ITicketService
{
public:
    // Throws ArgumentNullException naming "modalService" or "documentHostDisplay".
    TicketService(std::shared_ptr<Modal::IModalService> modalService,
                  std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay);

    Shared::Types::Async::SharedTask<void> RaiseDocumentHostIssue(std::shared_ptr<IDocumentHost> documentHost) override;
    void PromptDialog(Enumerations::TicketDialogType type) override;

private:
    std::shared_ptr<Modal::IModalService> _modalService;
    std::shared_ptr<AppData::UI::IDocumentHostDisplay> _documentHostDisplay;
};

} // namespace Kestrova::Services::Ticket
