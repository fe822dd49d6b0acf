/*
 * Supplies the download page's path to the shared panel base and offers the opening both as an
 * awaitable task and as a command.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPagePanel.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

// The promotion's panel for the desktop edition on macOS.
class MacOSViewModel final : public MakerPagePanel
{
public:
    // Starts with a slash because it is appended to a site path whose trailing slashes were
    // removed.
    static inline const QString PagePath = QStringLiteral("/download");

    MacOSViewModel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
          std::shared_ptr<AppData::Settings::AppSettings> appSettings)
        : MakerPagePanel(std::move(navigationService), std::move(appSettings), PagePath)
    {
    }

    Shared::Types::Async::SharedTask<void> DoDownload() { return OpenPage(); }
    // A command has nobody to await the task, so this takes the variant that logs failures.
    Shared::Foundation::RelayCommand<> DownloadCommand{[this] { OpenPageAndForget(); }};

    static const Shared::Foundation::Qml::BindingTable<MacOSViewModel>& Bindings();
};

} // namespace Kestrova::Views::Dashboard::v2::Marketing
