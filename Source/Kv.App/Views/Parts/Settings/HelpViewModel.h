#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Parts/Settings/KeyList.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Services.UI/Keyboard/IShortcutKeyCommandsFactory.h"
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
    using ShortcutCommands = Shared::Services::Keyboard::IShortcutKeyCommandsFactory<Services::Keyboard::ShortcutKeyContext,
                                                                                     Services::Keyboard::ShortcutKeyCommand>;

    static constexpr const char* LogsFolder = "v2/Logs";

    // localFolder: the application's local data folder, which holds the
    // log folder. shortcuts: the bindings in use, the user's own among them;
    // without it the page names the default keys. Throws
    // ArgumentNullException naming "navigationService" or "modalService".
    HelpViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                  std::shared_ptr<Services::Modal::IModalService> modalService, QString localFolder,
                  std::shared_ptr<ShortcutCommands> shortcuts = nullptr);

    int Id() const override;
    // The keys that open the shortcut list in the workspace as the page
    // shows them, read again each time the page is shown: a rebinding shows
    // at once. Empty when nothing opens it.
    const KeyList& ShortcutToShortcuts() const { return _shortcutToShortcuts; }
    // The keys of the workspace's binding of the shortcut list; the default
    // ones without bindings.
    static KeyList KeysOfShortcutList(ShortcutCommands* shortcuts);
    QString LogFolderPath() const;

    Shared::Foundation::DelegateCommand<> CommandHelp{[this] { OnHelp(); }};
    Shared::Foundation::DelegateCommand<> CommandShowShortcuts{[this] { OnShowShortcuts(); }};
    Shared::Foundation::DelegateCommand<> CommandNavigateToLogs{[this] { OnNavigateToLogsStarted(); }};

    // Creates the folder when it is not there yet, then opens it.
    Shared::Types::Async::SharedTask<void> OnNavigateToLogs();

    static const Shared::Foundation::Qml::BindingTable<HelpViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;

private:
    void OnHelp();
    void OnShowShortcuts();
    void OnNavigateToLogsStarted();

    std::shared_ptr<Services::INavigationService> _navigationService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    QString _localFolder;
    std::shared_ptr<ShortcutCommands> _shortcuts;
    KeyList _shortcutToShortcuts;
};

} // namespace Kestrova::Views::Parts::Settings
