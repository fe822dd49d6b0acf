/*
 * Shows an address in a confirmation dialog and launches it only once the user accepts.
 * ShowSecurityWarningPrompt hands copies of its members to the static coroutine Prompt, which
 * waits for the answer, records a wish not to be asked again where the address qualifies, and then
 * launches. Cancelling ends the task without recording or launching.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/LinkPromptDialog.h"

#include "Kv.App/Controls/DocumentViewer/Tools/DocumentSelectionHandler.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Controls {

using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

LinkPromptDialog::LinkPromptDialog(std::shared_ptr<Services::IManagedDialogService> managedDialogService,
                                   std::shared_ptr<Services::INavigationService> navigationService,
                                   std::function<void()> rememberAccepted)
    : _managedDialogService(Required(std::move(managedDialogService), "managedDialogService")),
      _navigationService(Required(std::move(navigationService), "navigationService")),
      _rememberAccepted(Required(std::move(rememberAccepted), "rememberAccepted"))
{
}

SharedTask<void> LinkPromptDialog::ShowSecurityWarningPrompt(QUrl address)
{
    return Prompt(_managedDialogService, _navigationService, _rememberAccepted, std::move(address));
}

// Static with by-value parameters, so the coroutine frame owns all it uses and the
// LinkPromptDialog may go away while the question is open.
SharedTask<void> LinkPromptDialog::Prompt(std::shared_ptr<Services::IManagedDialogService> dialogs,
                                          std::shared_ptr<Services::INavigationService> navigation,
                                          std::function<void()> rememberAccepted, QUrl address)
{
    const QString shown = address.toDisplayString();
    auto asking = dialogs->Show2ButtonConfirmationWithCheckbox(
        Localizer::Localize(QStringLiteral("ExternalLinkPromptTitle")),
        Localizer::LocalizeUsing(QStringLiteral("ExternalLinkPromptMessage"), shown),
        Localizer::Localize(QStringLiteral("ExternalLinkPromptOpen")), Localizer::Localize(QStringLiteral("Cancel")),
        Localizer::Localize(QStringLiteral("ExternalLinkPromptDontAskAgain")), false);
    const auto answer = co_await std::move(asking);
    if (!answer.first)
        co_return;
    // The ticked box counts only together with acceptance. Where OpensWithoutPrompt is false for
    // the address, the link still launches but nothing is recorded.
    if (answer.second && DocumentSelectionHandler::OpensWithoutPrompt(address))
        rememberAccepted();
    auto launching = navigation->LaunchUri(address);
    co_await std::move(launching);
}

} // namespace Kestrova::Controls
