/*
 * Passes the address as text to the modal service's warning prompt and returns that prompt's task
 * to the caller.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/ModalLinkPrompt.h"

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Controls {

ModalLinkPrompt::ModalLinkPrompt(std::shared_ptr<Services::Modal::IModalService> modalService)
    : _modalService(std::move(modalService))
{
    // Checks the member, since the parameter has already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
}

Shared::Types::Async::SharedTask<void> ModalLinkPrompt::ShowSecurityWarningPrompt(QUrl address)
{
    return _modalService->ShowSecurityWarningPromptModal(address.toString());
}

} // namespace Kestrova::Controls
