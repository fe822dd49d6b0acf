/*
 * Declares the modal content that pairs the make-default view model with its QML item and ties an
 * activation check to the item's time in a window. The services are shared with the view, the item
 * is watched through a guarded pointer, and a flag tells pending checks whether the view still
 * exists.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IOperatingSystemInfo;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowPortableFacade;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Modals {

// The newer flow's offer: after the system's own selection, coming back to
// the window closes it once this application is the default. Drawn dark.
class MakeDefaultAppViewWin11 final : public Services::Modal::IModalContent, public Services::Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("appModelUI", "operatingSystemInfo",
    // "themeApplicator", "applicationWindowFacade", "viewModel").
    MakeDefaultAppViewWin11(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                            std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                            std::shared_ptr<IThemeApplicatorService> themeApplicator,
                            std::shared_ptr<Services::WindowManagement::IApplicationWindowPortableFacade> applicationWindowFacade,
                            std::shared_ptr<MakeDefaultAppViewModel> viewModel);
    ~MakeDefaultAppViewWin11() override;

    // Null when the markup could not be created or the item has since been destroyed.
    QQuickItem* Item() const override { return _item; }
    // Fixed, and in step with the Dark palette the constructor registers the item with; change
    // both together.
    Services::Modal::ElementTheme RequestedTheme() const override { return Services::Modal::ElementTheme::Dark; }
    const std::shared_ptr<MakeDefaultAppViewModel>& ViewModel() const { return _viewModel; }

    // Called when the item enters a window and when it leaves one, not by the constructor
    // directly.
    void OnLoaded();
    void OnUnloaded();
    // Closes the modal when the application has become the default.
    Shared::Types::Async::SharedTask<void> OnWindowActivated();

private:
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    std::shared_ptr<Services::WindowManagement::IApplicationWindowPortableFacade> _applicationWindowFacade;
    std::shared_ptr<MakeDefaultAppViewModel> _viewModel;
    // QPointer resets itself to null when the item is destroyed elsewhere, hence the null test in
    // OnLoaded.
    QPointer<QQuickItem> _item;
    // Live between OnLoaded and OnUnloaded, whereas the theme connection below lasts from
    // construction to destruction.
    Shared::Types::Framework::EventConnection _activated;
    Shared::Types::Framework::EventConnection _themeChangeCompleted;
    // A plain Qt handle does not disconnect when it goes out of scope, so the destructor does so
    // explicitly.
    QMetaObject::Connection _windowChanged;
    // The view must remain its sole strong owner. Pending checks hold weak references, which
    // expire with the view.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Modals
