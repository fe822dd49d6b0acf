#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QQuickItem;

namespace Kestrova::Services {
class IWorkspaceService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Workspace::Chrome {

class SystemAppIconViewModel;

// The code-behind of SystemAppIconView.qml: gives the icon its view model and
// hands keyboard focus on to the window's content once the dashboard is
// switched while the button holds it. Lives as long as the view's item.
class SystemAppIconView final : public QObject
{
    Q_OBJECT

public:
    static const QUrl& ViewUrl();

    // Throws ArgumentNullException for a missing theme applicator, workspace
    // service or window facade, in that order.
    SystemAppIconView(QQuickItem& view,
                      std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> themeApplicator,
                      std::shared_ptr<Services::IWorkspaceService> workspaceService,
                      std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                      std::shared_ptr<SystemAppIconViewModel> viewModel);
    ~SystemAppIconView() override;

    const std::shared_ptr<SystemAppIconViewModel>& ViewModel() const { return _viewModel; }

private:
    void MoveFocusOffTheButton();

    QPointer<QQuickItem> _view;
    std::shared_ptr<Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<SystemAppIconViewModel> _viewModel;
    Shared::Types::Framework::EventConnection _workspaceConnection;
};

} // namespace Kestrova::Views::Workspace::Chrome
