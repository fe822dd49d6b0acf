#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include <memory>

namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Controls {

// Asks before a document's address opens with the window's address prompt.
class ModalLinkPrompt final : public ILinkPromptService
{
public:
    // Fails naming "modalService" without one.
    explicit ModalLinkPrompt(std::shared_ptr<Services::Modal::IModalService> modalService);

    Shared::Types::Async::SharedTask<void> ShowSecurityWarningPrompt(QUrl address) override;

private:
    std::shared_ptr<Services::Modal::IModalService> _modalService;
};

} // namespace Kestrova::Controls
