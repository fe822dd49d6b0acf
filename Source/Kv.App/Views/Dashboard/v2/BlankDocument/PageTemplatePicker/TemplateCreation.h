#pragma once

#include <functional>
#include <memory>

namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::Services {
class ILoginService;
}
namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {
class CreateTemplateViewModel;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// How a page's ask to add a template ended.
enum class TemplateCreationOutcome
{
    // Signed out: the sign-in started instead, and nothing opened.
    SigningIn,
    // No way to make the dialog here.
    Unavailable,
    Shown,
    // Making or showing the dialog failed; logged.
    Failed,
};

// Adding a custom template as the template pages offer it: a signed-out
// user is sent to sign in first, a signed-in one gets the creation dialog
// over the page. UI thread.
class TemplateCreation
{
public:
    using ViewModelFactory = std::function<std::shared_ptr<CreateTemplate::CreateTemplateViewModel>()>;
    using ViewFactory = std::function<std::shared_ptr<Services::Modal::IModalContent>(
        std::shared_ptr<CreateTemplate::CreateTemplateViewModel>)>;

    // What the step needs from the page; any of them may be missing
    // (no user counts as signed out, no sign-in does nothing).
    struct Needs
    {
        std::shared_ptr<AppData::User::AppUserState> User;
        std::shared_ptr<Services::ILoginService> Login;
        std::shared_ptr<Services::Modal::IModalService> Modals;
        ViewModelFactory MakeViewModel;
        ViewFactory MakeView;
    };

    // beforeShow runs just before the dialog shows: the dialog covers the
    // page, whose view unloads, so the page starts listening for the
    // template made there.
    static TemplateCreationOutcome SignInThenCreate(const Needs& needs, const std::function<void()>& beforeShow);
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
