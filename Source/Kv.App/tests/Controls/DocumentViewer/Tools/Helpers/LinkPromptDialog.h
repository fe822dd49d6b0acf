// A link prompt over the managed dialogs, for the tests of the selection
// handler's link road (the window's prompt is ModalLinkPrompt): asks with a
// two-button dialog before a document's address opens; with the check box
// set, a web or mail address also records that the user no longer wants to
// be asked (other schemes keep asking).
#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/DocumentSelectionHandler.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <functional>
#include <memory>

namespace Kestrova::Controls {

class LinkPromptDialog final : public ILinkPromptService
{
public:
    // Every argument is required (argument-null errors name them).
    LinkPromptDialog(std::shared_ptr<Services::IManagedDialogService> managedDialogService,
                     std::shared_ptr<Services::INavigationService> navigationService,
                     std::function<void()> rememberAccepted)
        : _managedDialogService(Required(std::move(managedDialogService), "managedDialogService")),
          _navigationService(Required(std::move(navigationService), "navigationService")),
          _rememberAccepted(Required(std::move(rememberAccepted), "rememberAccepted"))
    {
    }

    Shared::Types::Async::SharedTask<void> ShowSecurityWarningPrompt(QUrl address) override
    {
        return Prompt(_managedDialogService, _navigationService, _rememberAccepted, std::move(address));
    }

private:
    static Shared::Types::Async::SharedTask<void>
    Prompt(std::shared_ptr<Services::IManagedDialogService> dialogs,
           std::shared_ptr<Services::INavigationService> navigation, std::function<void()> rememberAccepted,
           QUrl address)
    {
        using Shared::Services::Localization::Localizer;
        const QString shown = address.toDisplayString();
        auto asking = dialogs->Show2ButtonConfirmationWithCheckbox(
            Localizer::Localize(QStringLiteral("ExternalLinkPromptTitle")),
            Localizer::LocalizeUsing(QStringLiteral("ExternalLinkPromptMessage"), shown),
            Localizer::Localize(QStringLiteral("ExternalLinkPromptOpen")), Localizer::Localize(QStringLiteral("Cancel")),
            Localizer::Localize(QStringLiteral("ExternalLinkPromptDontAskAgain")), false);
        const auto answer = co_await std::move(asking);
        if (!answer.first)
            co_return;
        if (answer.second && DocumentSelectionHandler::OpensWithoutPrompt(address))
            rememberAccepted();
        auto launching = navigation->LaunchUri(address);
        co_await std::move(launching);
    }

    std::shared_ptr<Services::IManagedDialogService> _managedDialogService;
    std::shared_ptr<Services::INavigationService> _navigationService;
    std::function<void()> _rememberAccepted;
};

} // namespace Kestrova::Controls
