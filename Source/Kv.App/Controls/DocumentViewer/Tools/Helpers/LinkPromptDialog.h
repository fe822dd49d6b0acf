#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {
class IManagedDialogService;
class INavigationService;
}

namespace Kestrova::Controls {

// Asks with a two-button dialog before a document's address opens; with
// the check box set, a web or mail address also records that the user no
// longer wants to be asked (other schemes keep asking).
class LinkPromptDialog final : public ILinkPromptService
{
public:
    // Every argument is required (argument-null errors name them).
    LinkPromptDialog(std::shared_ptr<Services::IManagedDialogService> managedDialogService,
                     std::shared_ptr<Services::INavigationService> navigationService,
                     std::function<void()> rememberAccepted);

    Shared::Types::Async::SharedTask<void> ShowSecurityWarningPrompt(QUrl address) override;

private:
    static Shared::Types::Async::SharedTask<void>
    Prompt(std::shared_ptr<Services::IManagedDialogService> dialogs,
           std::shared_ptr<Services::INavigationService> navigation, std::function<void()> rememberAccepted,
           QUrl address);

    std::shared_ptr<Services::IManagedDialogService> _managedDialogService;
    std::shared_ptr<Services::INavigationService> _navigationService;
    std::function<void()> _rememberAccepted;
};

} // namespace Kestrova::Controls
