#pragma once

#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class INavigationService;
}

namespace Kestrova::Views::Dashboard::v2::Marketing {

// A promotion panel whose one button opens a page of the maker's site.
class MakerPagePanel : public Shared::Foundation::ViewModelBase2
{
protected:
    // Throws ArgumentNullException ("navigationService"); without settings
    // no site is known and the button opens nothing.
    MakerPagePanel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
                   std::shared_ptr<AppData::Settings::AppSettings> appSettings, QString pagePath);

    Shared::Types::Async::SharedTask<void> OpenPage();
    // What the button runs: the page opened, a failure logged.
    void OpenPageAndForget();

private:
    std::shared_ptr<::Kestrova::Services::INavigationService> _navigationService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    QString _pagePath;
};

} // namespace Kestrova::Views::Dashboard::v2::Marketing
