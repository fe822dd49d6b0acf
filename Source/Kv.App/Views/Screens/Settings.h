#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageViews.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Screens {

// The settings screen as a modal's content (Settings.qml): the menu, the
// search box and the region that shows the selected section's page. Each
// page shown gets a new view over its kept view model, activated and
// scrolled to the top. Tells its modal frame after each theme change.
class Settings final : public Services::Modal::IModalContent, public Services::Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException naming "themeApplicator" or "viewModel".
    Settings(std::shared_ptr<IThemeApplicatorService> themeApplicator, std::shared_ptr<SettingsViewModel> viewModel);
    ~Settings() override;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QQuickItem* Item() const override { return _face.data(); }
    // The theme the screen is drawn in, so its frame is not left light in
    // a dark window.
    Services::Modal::ElementTheme RequestedTheme() const override;

    const std::shared_ptr<SettingsViewModel>& ViewModel() const { return _viewModel; }
    // The scroller that holds the page, and the page's face now shown.
    QQuickItem* ViewRegion() const;
    QQuickItem* PageItem() const { return _page.Item; }
    // Pages shown so far, each with a view of its own.
    int PagesShown() const { return _pagesShown; }

private:
    void ShowPage(const SettingsViewModel::PagePtr& page);

    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    std::shared_ptr<SettingsViewModel> _viewModel;
    QPointer<QQuickItem> _face;
    Parts::Settings::SettingsPageFace _page;
    SettingsViewModel::PagePtr _shownPage;
    int _pagesShown = 0;
    Shared::Types::Framework::EventConnection _selectedPartChanged;
    Shared::Types::Framework::EventConnection _themeChangeCompleted;
};

} // namespace Kestrova::Views::Screens
