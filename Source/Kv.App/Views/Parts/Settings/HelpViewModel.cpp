/*
 * Serves the help page: it starts the support site, the shortcut list and the log folder, and
 * works out which keys open that list. The commands start their tasks without waiting and supply a
 * message for a failure. The keys are computed in the constructor and again in OnActivate, which
 * announces them only when they differ. Bindings converts them into items for the page.
 */
#include "Kv.App/Views/Parts/Settings/HelpViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/ShortcutItemData.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QDir>

#include <optional>

namespace Kestrova::Views::Parts::Settings {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Keyboard::VirtualKey;

HelpViewModel::HelpViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                             std::shared_ptr<Services::Modal::IModalService> modalService, QString localFolder,
                             std::shared_ptr<ShortcutCommands> shortcuts)
    : _navigationService(std::move(navigationService))
    , _modalService(std::move(modalService))
    , _localFolder(std::move(localFolder))
    , _shortcuts(std::move(shortcuts))
{
    if (!_navigationService)
        throw ArgumentNullException(QStringLiteral("navigationService"));
    if (!_modalService)
        throw ArgumentNullException(QStringLiteral("modalService"));
    // Filled here so that the page has keys to show before its first activation.
    _shortcutToShortcuts = KeysOfShortcutList(_shortcuts.get());
}

// Picks one binding and spells it out as keys with separators. The default applies only when there
// is no factory at all; a factory that binds nothing to the list gives an empty result.
KeyList HelpViewModel::KeysOfShortcutList(ShortcutCommands* shortcuts)
{
    using Services::Keyboard::ShortcutKeyCommand;
    using Shared::Services::Keyboard::ShortcutKey;
    // The page names the keys the workspace reacts to, not a fixed text: by
    // default Shift and the key of the slash and question mark.
    std::optional<ShortcutKey> bound;
    if (shortcuts) {
        // The smallest key code wins, whatever order the bindings arrive in: codes 300 and 200 end
        // with 200 either way round.
        for (const auto& [keys, command] : shortcuts->CreateShortcutKeyCommands(Services::Keyboard::ShortcutKeyContext::Workspace)) {
            // One of several bindings, the same one every time.
            if (command == ShortcutKeyCommand::ShowShortcuts && (!bound || keys.ToKeycode() < bound->ToKeycode()))
                bound = keys;
        }
    } else {
        bound = ShortcutKey(ShortcutKey::SHIFT + 191);
    }
    KeyList list;
    if (!bound)
        return list;
    // VirtualKey::None serves as the separator and goes in front of every key but the first, so
    // Shift and a second key become Shift, None, second key.
    for (const VirtualKey key : bound->GetVirtualKeys()) {
        if (!list.isEmpty())
            list.append(VirtualKey::None);
        list.append(key);
    }
    if (!list.isEmpty() && list.last() == VirtualKey::None)
        list.removeLast();
    return list;
}

Shared::Types::Async::SharedTask<void> HelpViewModel::OnActivate()
{
    KeyList keys = KeysOfShortcutList(_shortcuts.get());
    // Compared first, so an unchanged binding sends no notice and the page need not rebuild its
    // keys.
    if (keys != _shortcutToShortcuts) {
        _shortcutToShortcuts = std::move(keys);
        NotifyPropertyChanged("ShortcutToShortcuts");
    }
    return ViewModelBase::OnActivate();
}

int HelpViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Help);
}

QString HelpViewModel::LogFolderPath() const
{
    // Only joins the path, without looking at the disk: a local folder "data" gives
    // "data/v2/Logs". OnNavigateToLogs is what creates it.
    return QDir(_localFolder).filePath(QString::fromLatin1(LogsFolder));
}

void HelpViewModel::OnHelp()
{
    Shared::Types::Async::FireAndForget(_navigationService->ShowHelp(), QStringLiteral("Unable to open the support site"));
}

void HelpViewModel::OnShowShortcuts()
{
    Shared::Types::Async::FireAndForget(_modalService->ShowKeyboardShortcutModal(),
                                        QStringLiteral("Unable to show the keyboard shortcuts"));
}

void HelpViewModel::OnNavigateToLogsStarted()
{
    Shared::Types::Async::FireAndForget(OnNavigateToLogs(), QStringLiteral("Unable to open the log folder"));
}

Shared::Types::Async::SharedTask<void> HelpViewModel::OnNavigateToLogs()
{
    // Service and path are held in the coroutine's frame, so both outlive the await even if the
    // view model does not.
    const auto navigation = _navigationService;
    const QString folder = LogFolderPath();
    // No log written yet: the folder is not there and could not be opened.
    if (!QDir().mkpath(folder))
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The log folder could not be created"))
            .WithProperty(QStringLiteral("Folder"), folder)
            .Write();
    // Reached after a failed creation too: that failure is only logged, and opening is still
    // tried.
    auto opening = navigation->OpenFileExplorer(folder);
    co_await std::move(opening);
}

const Shared::Foundation::Qml::BindingTable<HelpViewModel>& HelpViewModel::Bindings()
{
    using VM = HelpViewModel;
    using Dashboard::v2::KeyboardShortcuts::ColouredVirtualKey;
    using Dashboard::v2::KeyboardShortcuts::ShortcutItemData;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Id", &VM::Id)
                                  .Property("ShortcutToShortcuts",
                                            [](const VM& self) {
                                                // Every entry is converted, the None separators
                                                // included, so the page gets the list in the same
                                                // order and length.
                                                QVariantList keys;
                                                for (const auto key : self.ShortcutToShortcuts())
                                                    keys.append(ShortcutItemData::Key(ColouredVirtualKey(key)));
                                                return keys;
                                            })
                                  .Command("CommandHelp", &VM::CommandHelp)
                                  .Command("CommandShowShortcuts", &VM::CommandShowShortcuts)
                                  .Command("CommandNavigateToLogs", &VM::CommandNavigateToLogs);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
