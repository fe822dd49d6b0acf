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

class UploadAndShareViewModel;

// The addresses and role to share a local document with once it is uploaded, as a modal page.
class UploadAndShareView final : public ::Kestrova::Services::Modal::IModalContent,
    public ::Kestrova::Services::Modal::INotifyModalTheme
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("viewModel", "themeApplicator").
    UploadAndShareView(std::shared_ptr<UploadAndShareViewModel> viewModel, std::shared_ptr<ThemeApplicator> themeApplicator);
    ~UploadAndShareView() override;

    QQuickItem* Item() const override;
    // Follows the application's theme; each change the applicator completes is
    // told to the modal host.
    ::Kestrova::Services::Modal::ElementTheme RequestedTheme() const override
    {
        return ::Kestrova::Services::Modal::ElementTheme::Default;
    }
    const std::shared_ptr<UploadAndShareViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<UploadAndShareViewModel> _viewModel;
    std::unique_ptr<Common::SharingPageFace> _face;
};

} // namespace Kestrova::Views::Dashboard::v2::Share
