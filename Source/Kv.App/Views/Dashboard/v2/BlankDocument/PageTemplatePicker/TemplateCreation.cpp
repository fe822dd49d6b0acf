/*
 * Gates the creation dialog behind the sign-in and turns each way the step can end into an
 * outcome. The user is checked first, then the factories and the modal service, then what the
 * factories return. Sign-in and dialog are started without waiting for them, so the outcome tells
 * that they began, not how they ended.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCreation.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <exception>
#include <utility>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

TemplateCreationOutcome TemplateCreation::SignInThenCreate(const Needs& needs, const std::function<void()>& beforeShow)
{
    if (!needs.User || !needs.User->KestrovaAccount().IsLoggedIn()) {
        if (needs.Login) {
            auto login = needs.Login->Login();
            FireAndForget(std::move(login), QStringLiteral("Unable to sign in"));
        }
        return TemplateCreationOutcome::SigningIn;
    }
    // Login is left out of this test, since a signed-in user does not need it.
    if (!needs.MakeViewModel || !needs.MakeView || !needs.Modals)
        return TemplateCreationOutcome::Unavailable;
    try {
        auto viewModel = needs.MakeViewModel();
        auto view = viewModel ? needs.MakeView(viewModel) : nullptr;
        if (!view)
            return TemplateCreationOutcome::Unavailable;
        // Runs once the view exists, so a factory that throws or returns null leaves the page's
        // state as it was.
        if (beforeShow)
            beforeShow();
        auto showing = needs.Modals->ShowModal(std::move(view), false);
        FireAndForget(std::move(showing), QStringLiteral("Unable to show the template creation"));
        return TemplateCreationOutcome::Shown;
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to show the template creation")).Write();
        return TemplateCreationOutcome::Failed;
    }
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
