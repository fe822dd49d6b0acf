#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Kestrova::Services {
class INavigationService;
}

namespace Kestrova::Views::Dashboard::v2::Marketing {

// A page of the maker's web site. The site comes from the configuration,
// under the same key the home screen's banner reads.
class MakerPage
{
public:
    static inline const AppData::Settings::SettingKey<QString> SiteAddress{
        "MakerSiteAddress", "MakerSiteAddress", QString(), AppData::Settings::SettingStore::Local};

    // The https page at path on site; empty when site is no https address
    // with a host.
    static QUrl At(const QString& site, const QString& path);

    // Opens the page in the browser; without a configured site it is logged
    // and nothing opens.
    static Shared::Types::Async::SharedTask<void> Launch(std::shared_ptr<::Kestrova::Services::INavigationService> navigation,
                                                         std::shared_ptr<AppData::Settings::AppSettings> settings,
                                                         QString path);
};

} // namespace Kestrova::Views::Dashboard::v2::Marketing
