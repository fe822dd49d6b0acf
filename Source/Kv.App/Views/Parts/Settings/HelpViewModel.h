#pragma once

#include "Kv.App/Views/Parts/Settings/KeyList.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>

namespace Kestrova::Services {
class INavigationService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Help page: the support site, the keyboard-shortcut
// list and the folder of the log files.
class HelpViewModel final : public Shared::Foundation::ViewModelBase,
                            public std::enable_shared_from_this<HelpViewModel>
{
public:
    static constexpr const char* LogsFolder = "v2/Logs";

    // localFolder: the application's local data folder, which holds the
    // log folder. Throws ArgumentNullException naming "navigationService"
    // or "modalService".
    HelpViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                  std::shared_ptr<Services::Modal::IModalService> modalService, QString localFolder);

    int Id() const override;
    // The keys of the shortcut that opens the shortcut list, as the page
    // shows them.
    const KeyList& ShortcutToShortcuts() const { return _shortcutToShortcuts; }
    QString LogFolderPath() const;

    Shared::Foundation::DelegateCommand<> CommandHelp{[this] { OnHelp(); }};
    Shared::Foundation::DelegateCommand<> CommandShowShortcuts{[this] { OnShowShortcuts(); }};
    Shared::Foundation::DelegateCommand<> CommandNavigateToLogs{[this] { OnNavigateToLogsStarted(); }};

    // Creates the folder when it is not there yet, then opens it.
    Shared::Types::Async::SharedTask<void> OnNavigateToLogs();

    static const Shared::Foundation::Qml::BindingTable<HelpViewModel>& Bindings();

private:
    void OnHelp();
    void OnShowShortcuts();
    void OnNavigateToLogsStarted();

    std::shared_ptr<Services::INavigationService> _navigationService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    QString _localFolder;
    KeyList _shortcutToShortcuts;
};

} // namespace Kestrova::Views::Parts::Settings
