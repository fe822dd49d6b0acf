/*
 * Backs the terms modal with the address to read and two commands. Accepting stores the current
 * time in the settings and then closes the active modal; opening the page checks the address
 * before it reaches the browser function. Bindings exposes the address and both commands to the
 * face by name.
 */
#include "Kv.App/Views/Screens/TermsAndConditionsViewModel.h"

#include "Kv.App/Views/ContextTip/ContextTipViewFactory.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <QDesktopServices>

namespace Kestrova::Views::Screens {

using Shared::Diagnostics::Guard;

TermsAndConditionsViewModel::TermsAndConditionsViewModel(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                                         std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                                         std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                                         OpenInBrowser openInBrowser)
    : AcceptTermsAndConditionsCommand([this] { DoAcceptTermsAndConditions(); }),
      OpenTermsPageCommand([this] { DoOpenTermsPage(); }), _appModelUI(std::move(appModelUI)),
      _appSettings(std::move(appSettings)), _openInBrowser(std::move(openInBrowser))
{
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(appModelApp, "appModelApp");
    // The address is read once here and appModelApp is not kept, so a later change of it does not
    // reach this view model.
    _url = appModelApp->TermsAndConditionsUrl();
    if (!_openInBrowser)
        _openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

void TermsAndConditionsViewModel::DoAcceptTermsAndConditions()
{
    _appSettings->Set(AppData::Settings::Keys::LatestApprovedTermsAndConditionsDate, ContextTip::ContextTipViewFactory::Now());
    // Copy: closing may release this view model.
    const auto ui = _appModelUI;
    ui->Screen()->CloseActiveModalView();
}

void TermsAndConditionsViewModel::DoOpenTermsPage()
{
    const QUrl url(_url, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty())
        _openInBrowser(url);
}

const Shared::Foundation::Qml::BindingTable<TermsAndConditionsViewModel>& TermsAndConditionsViewModel::Bindings()
{
    using M = TermsAndConditionsViewModel;
    // Built on the first call and shared by all instances, as it holds member pointers rather than
    // objects.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Url", &M::Url)
                                  .Command("AcceptTermsAndConditionsCommand", &M::AcceptTermsAndConditionsCommand)
                                  .Command("OpenTermsPageCommand", &M::OpenTermsPageCommand);
    return table;
}

} // namespace Kestrova::Views::Screens
