/*
 * Hosts the make-default offer as a modal and closes it once the system reports the application as
 * default. The constructor builds the QML item, and the item's entry into or exit from a window
 * starts or ends listening for window activation. Each activation heard runs an asynchronous
 * check, which may outlive the view and therefore works on local copies.
 */
#include "Kv.App/Views/Modals/MakeDefaultAppViewWin11.h"

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowPortableFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Modals {

using Shared::Diagnostics::Guard;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

MakeDefaultAppViewWin11::MakeDefaultAppViewWin11(
    std::shared_ptr<AppData::UI::AppModelUI> appModelUI, std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
    std::shared_ptr<IThemeApplicatorService> themeApplicator,
    std::shared_ptr<Services::WindowManagement::IApplicationWindowPortableFacade> applicationWindowFacade,
    std::shared_ptr<MakeDefaultAppViewModel> viewModel)
    : _appModelUI(std::move(appModelUI)), _operatingSystemInfo(std::move(operatingSystemInfo)),
      _themeApplicator(std::move(themeApplicator)), _applicationWindowFacade(std::move(applicationWindowFacade)),
      _viewModel(std::move(viewModel))
{
    Guard::IsNotNull(_applicationWindowFacade, "applicationWindowFacade");
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_themeApplicator, "themeApplicator");
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_viewModel, "viewModel");
    _item = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Modals/MakeDefaultAppViewWin11.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("make-default offer"));
    // Without an item there is nothing to theme or watch: the view stays constructed, Item()
    // returns null and no subscription is made.
    if (!_item)
        return;
    // Keeps the QML engine's garbage collector from deleting the item, whose end is decided by the
    // destructor.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _themeApplicator->Register(_item, ThemeSystemElementThemePalette::Dark);
    _themeChangeCompleted = _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
    // The item is the context object, so Qt drops this connection if the item dies first. The
    // handle is kept for the opposite case, the view going first.
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [this](QQuickWindow* window) {
        if (window)
            OnLoaded();
        else
            OnUnloaded();
    });
}

MakeDefaultAppViewWin11::~MakeDefaultAppViewWin11()
{
    // The callbacks capture this, so they are cut before the item is retired; otherwise a window
    // change during retirement could call into a half-destroyed view.
    QObject::disconnect(_windowChanged);
    _activated.Disconnect();
    _themeChangeCompleted.Disconnect();
    Shared::Services::Controls::RetireItem(_item);
}

void MakeDefaultAppViewWin11::OnLoaded()
{
    // Looked up by objectName, so renaming the button in markup silently loses the initial focus.
    if (auto* yes = _item ? _item->findChild<QQuickItem*>(QStringLiteral("_YesButton")) : nullptr)
        yes->forceActiveFocus(Qt::OtherFocusReason);
    // Stored in _activated so that OnUnloaded can end it when the item leaves its window.
    _activated = _applicationWindowFacade->Activated.Subscribe([this](auto*) {
        Shared::Types::Async::FireAndForget(OnWindowActivated(), QStringLiteral("Unable to check the default application"));
    });
}

void MakeDefaultAppViewWin11::OnUnloaded()
{
    _activated.Disconnect();
}

Shared::Types::Async::SharedTask<void> MakeDefaultAppViewWin11::OnWindowActivated()
{
    // Everything needed after the await is copied into the coroutine's frame first, because the
    // view can be destroyed while the query runs.
    const std::weak_ptr<bool> alive = _alive;
    const auto info = _operatingSystemInfo;
    const auto ui = _appModelUI;
    const bool isDefault = co_await info->IsKestrovaDefaultApp();
    // While the answer is no, the modal stays and the next activation asks again. If the view has
    // died, the active modal may be another one and must be left alone.
    if (isDefault && !alive.expired())
        ui->Screen()->CloseActiveModalView();
}

} // namespace Kestrova::Views::Modals
