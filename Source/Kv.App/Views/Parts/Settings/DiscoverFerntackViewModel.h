#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelPartBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Kestrova::Services {
class INavigationService;
}

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Discover page: the sister product and one button
// that opens its web page in the browser.
class DiscoverFerntackViewModel final : public Shared::Foundation::ViewModelPartBase
{
public:
    // The maker's web site (scheme and host): a deployment setting, empty
    // until a deployment sets it.
    static inline const AppData::Settings::SettingKey<QString> ProductSiteAddress{
        "ProductSiteAddress", "ProductSiteAddress", QString(), AppData::Settings::SettingStore::Local};

    // site: the maker's web site; without one the button opens nothing.
    // Throws ArgumentNullException ("navigationService").
    DiscoverFerntackViewModel(std::shared_ptr<Services::INavigationService> navigationService, QString site);

    int Id() const override;

    // The product page on the site, with the button's campaign parameters;
    // empty when the site is not an http(s) address.
    static QUrl ProductPage(const QString& site);

    // Each click opens the page again.
    Shared::Foundation::DelegateCommand<> CommandBeginForFree{[this] { BeginForFreeButon_Click(); }};
    Shared::Types::Async::SharedTask<void> OpenProductPage();

    static const Shared::Foundation::Qml::BindingTable<DiscoverFerntackViewModel>& Bindings();

private:
    void BeginForFreeButon_Click();

    std::shared_ptr<Services::INavigationService> _navigationService;
    QString _site;
};

} // namespace Kestrova::Views::Parts::Settings
