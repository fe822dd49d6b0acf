#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}

namespace Kestrova::Views::Screens {

// New terms to approve: accepting keeps the time and closes the modal. The
// page itself opens in the desktop's browser.
class TermsAndConditionsViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using OpenInBrowser = std::function<void(const QUrl&)>;

    // Throws ArgumentNullException ("appModelUI", "appSettings",
    // "appModelApp"). Without openInBrowser the desktop's browser opens.
    TermsAndConditionsViewModel(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                std::shared_ptr<AppData::IAppModelApp> appModelApp, OpenInBrowser openInBrowser = {});

    const QString& Url() const { return _url; }
    void DoAcceptTermsAndConditions();
    // Only web addresses open.
    void DoOpenTermsPage();

    Shared::Foundation::RelayCommand<> AcceptTermsAndConditionsCommand;
    Shared::Foundation::RelayCommand<> OpenTermsPageCommand;

    static const Shared::Foundation::Qml::BindingTable<TermsAndConditionsViewModel>& Bindings();

private:
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    QString _url;
    OpenInBrowser _openInBrowser;
};

} // namespace Kestrova::Views::Screens
