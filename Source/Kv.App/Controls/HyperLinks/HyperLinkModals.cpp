/*
 * Fills in the factory for the prompt that asks before an address opens: it builds the prompt's
 * view model from the modal service's scope, screen and the address, then shows it.
 */
#include "Kv.App/Controls/HyperLinks/HyperLinkModals.h"

#include "Kv.App/Controls/HyperLinks/SecurityWarningPrompt.h"
#include "Kv.App/Controls/HyperLinks/SecurityWarningPromptViewModel.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Modal/ModalService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

namespace Kestrova::Controls::HyperLinks {

using Services::Modal::ModalService;

void RegisterHyperLinkModals(Services::Modal::ModalFactories& modals)
{
    // Captures nothing, so the stored factory can outlive this call; everything it needs comes in
    // through m.
    modals.SecurityWarningPrompt = [](ModalService& m, QString uri) {
        auto& scope = m.PrepareScope();
        auto prompt = std::make_shared<SecurityWarningPromptViewModel>(
            scope.Resolve<Services::INavigationService>(), m.Screen(), scope.Resolve<AppData::Settings::AppSettings>(),
            std::move(uri));
        return m.ShowModal(std::make_shared<SecurityWarningPrompt>(std::move(prompt)), false);
    };
}

} // namespace Kestrova::Controls::HyperLinks
