#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::UserDetails {

class UserDetailsViewModel;

// The account pane as a modal page. Pages opened from it go back to it
// under the name "UserProfile"; its frame follows the theme.
class UserDetailsView final : public Services::Modal::IModalContent,
                              public Services::Modal::IModalHasBackNavigationName,
                              public Services::Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException naming "viewModel" or "themeApplicator".
    UserDetailsView(std::shared_ptr<UserDetailsViewModel> viewModel, std::shared_ptr<IThemeApplicatorService> themeApplicator);
    ~UserDetailsView() override;

    QQuickItem* Item() const override { return _face.data(); }
    QString BackNavigationName() const override { return _backNavigationName; }
    Services::Modal::ElementTheme RequestedTheme() const override { return Services::Modal::ElementTheme::Default; }
    const std::shared_ptr<UserDetailsViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<UserDetailsViewModel> _viewModel;
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    QString _backNavigationName;
    QPointer<QQuickItem> _face;
    Shared::Types::Framework::EventConnection _themeChangeCompleted;
};

} // namespace Kestrova::Views::Dashboard::v2::UserDetails
