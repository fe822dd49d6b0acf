/*
 * Opens the what's-new modal through the modal service and returns without waiting for the task
 * that the service hands back.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/WhatsNew/WhatsNewService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <memory>

namespace Kestrova::Services::WhatsNew {

// The window's what's-new modal.
class ModalWhatsNewScreen final : public IWhatsNewScreen
{
public:
    // Throws ArgumentNullException ("modalService").
    explicit ModalWhatsNewScreen(std::shared_ptr<Modal::IModalService> modalService)
        : _modalService(std::move(modalService))
    {
        Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
    }

    bool ShowWhatsNewScreen() override
    {
        Shared::Types::Async::FireAndForget(_modalService->ShowWhatsNewScreen(),
                                            QStringLiteral("Unable to show what's new"));
        // True means that the modal was requested, not that it has been shown or closed;
        // WhatsNewService goes on to mark the notes seen on this answer.
        return true;
    }

private:
    std::shared_ptr<Modal::IModalService> _modalService;
};

} // namespace Kestrova::Services::WhatsNew
