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

class ShareViewModel;

// The share dialog as a modal page; the link settings it opens name this
// page "BackToInvite" on their back button.
class ShareView final : public ::Kestrova::Services::Modal::IModalContent,
    public ::Kestrova::Services::Modal::INotifyModalTheme,
                        public ::Kestrova::Services::Modal::IModalHasBackNavigationName
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("viewModel", "themeApplicator").
    ShareView(std::shared_ptr<ShareViewModel> viewModel, std::shared_ptr<ThemeApplicator> themeApplicator);
    ~ShareView() override;

    QQuickItem* Item() const override;
    // Follows the application's theme; each change the applicator completes is
    // told to the modal host.
    ::Kestrova::Services::Modal::ElementTheme RequestedTheme() const override
    {
        return ::Kestrova::Services::Modal::ElementTheme::Default;
    }
    QString BackNavigationName() const override;
    const std::shared_ptr<ShareViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<ShareViewModel> _viewModel;
    std::unique_ptr<Common::SharingPageFace> _face;
};

} // namespace Kestrova::Views::Dashboard::v2::Share
