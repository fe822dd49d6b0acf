#pragma once

#include "Kv.App/Views/Workspace/Chrome/LeftSideBarViewModel.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Workspace::Chrome {

// The code-behind of LeftSideBarView.qml: the drawer's and the overlay's
// animations by theme and menu, the light and dark flags, the window's
// full screen copied into the view model, the view model's hooks and the
// four flyouts' open state. One per window; it lives as long as the window.
class LeftSideBarView final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDarkMode READ IsDarkMode NOTIFY themeFlagsChanged)
    Q_PROPERTY(bool isLightMode READ IsLightMode NOTIFY themeFlagsChanged)

public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    static constexpr int IconRotationDurationMs = 100;
    static constexpr int OpenCloseDurationMs = 400;
    // Five twelfths of the open-close time.
    static constexpr int OverlayScaleBeginTimeMs = 167;

    // Throws ArgumentNullException ("viewModel", "windowFacade",
    // "themeApplicator", then "appModelChrome"), or InvalidOperationException
    // when the markup cannot be made.
    LeftSideBarView(std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                    std::shared_ptr<ThemeApplicator> themeApplicator,
                    std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                    std::shared_ptr<LeftSideBarViewModel> viewModel);
    ~LeftSideBarView() override;

    static QUrl ViewUrl();

    const std::shared_ptr<LeftSideBarViewModel>& ViewModel() const { return _viewModel; }
    QQuickItem* Item() const { return _item.data(); }
    bool IsDarkMode() const { return _isDarkMode; }
    bool IsLightMode() const { return _isLightMode; }

    // The overlay that marks a closed drawer holding the chosen menu.
    void DoAnimateMenuDrawerOverlay();
    // The drawer's storyboard for the theme and open state, then the overlay's.
    void DoAnimateIsMenuDrawerOpen();
    // What a newly shown bar does: the hooks, then both storyboards.
    Q_INVOKABLE void onLoaded();
    Q_INVOKABLE void onFlyoutOpened(const QString& flyout);
    Q_INVOKABLE void onFlyoutClosed(const QString& flyout);

Q_SIGNALS:
    void themeFlagsChanged();

private:
    void InitialiseStoryboards();
    void SynchroniseFullScreenToggle();
    void SynchroniseThemeFlags();
    void Begin(const char* storyboard, std::initializer_list<const char*> stopping);
    void DriveFullScreen();
    bool IsRequestedLight() const;
    QObject* Named(const QString& name) const;

    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<ThemeApplicator> _themeApplicator;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<LeftSideBarViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    bool _isIgnoreEvents = false;
    bool _isDarkMode = false;
    bool _isLightMode = false;
    std::function<void()> _dismissUploadAndShare;
    std::function<void()> _showReadOnly;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    std::shared_ptr<LeftSideBarView*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome
