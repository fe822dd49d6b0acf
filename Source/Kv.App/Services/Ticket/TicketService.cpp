/*
 * Opens ticket dialogs by building a TicketData record and passing it to the modal service. One
 * way in starts from a given document host and hands the task back to the caller; the other starts
 * from a dialog type, looks up the shown document itself and does not wait.
 */
#include "Kv.App/Services/Ticket/TicketService.h"

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/Services/Ticket/TicketData.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services::Ticket {

TicketService::TicketService(std::shared_ptr<Modal::IModalService> modalService,
                             std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay)
    : _modalService(std::move(modalService)), _documentHostDisplay(std::move(documentHostDisplay))
{
    // Checks the members, as the parameters have already been moved from.
    if (!_modalService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("modalService"));
    if (!_documentHostDisplay)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("documentHostDisplay"));
}

Shared::Types::Async::SharedTask<void> TicketService::RaiseDocumentHostIssue(std::shared_ptr<IDocumentHost> documentHost)
{
    return _modalService->ShowTicketDialogView(std::make_shared<TicketData>(std::move(documentHost)));
}

void TicketService::PromptDialog(Enumerations::TicketDialogType type)
{
    std::shared_ptr<TicketData> data;
    // Null when nothing is shown or when what is shown is not an IDocumentHost.
    auto shown = std::dynamic_pointer_cast<IDocumentHost>(_documentHostDisplay->DocumentHost());
    // An issue is tied to the shown document where there is one. Other types, and an issue without
    // a document, carry the type alone.
    if (type == Enumerations::TicketDialogType::Issue && shown)
        data = std::make_shared<TicketData>(std::move(shown));
    else
        data = std::make_shared<TicketData>(type);
    // Nobody awaits this task, so the text is passed along to describe a failure.
    Shared::Types::Async::FireAndForget(_modalService->ShowTicketDialogView(std::move(data)),
                                        QStringLiteral("The ticket dialog failed"));
}

} // namespace Kestrova::Services::Ticket
