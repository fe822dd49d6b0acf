/*
 * Decides once, at construction, whether the address may open, then carries out the user's answer.
 * Accepting runs a coroutine that stores the choice, launches the address and closes the modal;
 * blocking and dismissing only close it. The commands and properties reach QML through the binding
 * table.
 */
#include "Kv.App/Controls/HyperLinks/SecurityWarningPromptViewModel.h"

#include "Kv.App/Controls/HyperLinks/HyperLinkAddress.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QUrl>

namespace Kestrova::Controls::HyperLinks {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

SecurityWarningPromptViewModel::SecurityWarningPromptViewModel(
    std::shared_ptr<Services::INavigationService> navigationService,
    std::shared_ptr<AppData::UI::ActiveScreenState> appModelUI,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, QString uri)
    : CommandAccept([this] { Shared::Types::Async::FireAndForget(DoAccept(), QStringLiteral("DoAccept")); }),
      _navigationService(std::move(navigationService)), _screen(std::move(appModelUI)),
      _appSettings(std::move(appSettings)), _uri(std::move(uri))
{
    Guard::IsNotNull(_navigationService, "navigationService");
    Guard::IsNotNull(_screen, "appModelUI");
    Guard::IsNotNull(_appSettings, "appSettings");
    // Strict mode makes malformed text an invalid QUrl instead of repairing it: a raw space in the
    // path is an error here, where tolerant mode would encode it. Accept parses with the same
    // mode, so the address it launches is read the same way as the one checked.
    _canOpen = HyperLinkAddress::IsSafeToOpen(QUrl(_uri, QUrl::StrictMode));
    CommandAccept.SetIsEnabled(_canOpen);
}

SharedTask<void> SecurityWarningPromptViewModel::DoAccept()
{
    // The object must already be owned by a shared_ptr, or shared_from_this throws. The static
    // coroutine keeps that pointer as its parameter, so the view model outlives the await even
    // when the prompt lets go of it meanwhile.
    return Accept(shared_from_this());
}

SharedTask<void> SecurityWarningPromptViewModel::Accept(std::shared_ptr<SecurityWarningPromptViewModel> self)
{
    // Disabling CommandAccept does not stop a direct call of DoAccept, so the verdict is tested
    // again.
    if (!self->_canOpen) {
        self->_screen->CloseActiveModalView();
        co_return;
    }
    // Stored first, so it holds even when opening fails.
    if (self->_isDismissPromptPermanently)
        self->_appSettings->Set(AppData::Settings::Keys::HasAcceptedExternalLinkRedirection, true);
    // A failure to start the launch and a failure while awaiting it land in the same catch. It is
    // logged and goes no further, so the modal below still closes.
    try {
        const auto launching = self->_navigationService->LaunchUri(QUrl(self->_uri, QUrl::StrictMode));
        co_await launching;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("The address could not be opened"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("DoAccept"))
            .Write();
    }
    self->_screen->CloseActiveModalView();
}

// Reached from the block command and, through DoDismiss, from the dismiss command. A ticked box is
// lost here, since only Accept writes the setting.
void SecurityWarningPromptViewModel::DoBlock()
{
    _screen->CloseActiveModalView();
}

const Shared::Foundation::Qml::BindingTable<SecurityWarningPromptViewModel>& SecurityWarningPromptViewModel::Bindings()
{
    using VM = SecurityWarningPromptViewModel;
    // QML binds by these strings, so a renamed entry needs the same change in the markup.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Uri", &VM::Uri)
                                  .Property("CanOpen", &VM::CanOpen)
                                  .Property("IsDismissPromptPermanently", &VM::IsDismissPromptPermanently,
                                            &VM::SetIsDismissPromptPermanently)
                                  .Command("CommandAccept", &VM::CommandAccept)
                                  .Command("CommandBlock", &VM::CommandBlock)
                                  .Command("CommandDismssSecurityPrompt", &VM::CommandDismssSecurityPrompt);
    return table;
}

} // namespace Kestrova::Controls::HyperLinks
