#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::Views::Dashboard::v2::Common {
class SharingPageFace;
}

namespace Kestrova::Views::Dashboard::v2::Share {

class ShareLinkSettingsViewModel;

// The link settings as a modal page.
class ShareLinkSettingsView final : public ::Kestrova::Services::Modal::IModalContent,
    public ::Kestrova::Services::Modal::INotifyModalTheme
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("viewModel", "themeApplicator").
    ShareLinkSettingsView(std::shared_ptr<ShareLinkSettingsViewModel> viewModel, std::shared_ptr<ThemeApplicator> themeApplicator);
    ~ShareLinkSettingsView() override;

    QQuickItem* Item() const override;
    // Follows the application's theme; each change the applicator completes is
    // told to the modal host.
    ::Kestrova::Services::Modal::ElementTheme RequestedTheme() const override
    {
        return ::Kestrova::Services::Modal::ElementTheme::Default;
    }
    const std::shared_ptr<ShareLinkSettingsViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<ShareLinkSettingsViewModel> _viewModel;
    std::unique_ptr<Common::SharingPageFace> _face;
};

} // namespace Kestrova::Views::Dashboard::v2::Share
