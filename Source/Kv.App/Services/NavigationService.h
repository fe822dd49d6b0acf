#pragma once

#include "Kv.App/Services/INavigationService.h"

#include <functional>

namespace Kestrova::Services {

// The desktop's launcher (QDesktopServices::openUrl). A launch the desktop
// declines is not a failure.
class NavigationService final : public INavigationService
{
public:
    // Answers whether the desktop took the address.
    using Launcher = std::function<bool(const QUrl&)>;
    // Asks the desktop's file manager to show the file; calls refused when
    // no file manager takes the request.
    using FileManager = std::function<void(const QString& filePath, std::function<void()> refused)>;
    // Tells the user that what they asked for has no address here.
    using NotSetNotice = std::function<void()>;

    static constexpr const char* HelpPath = "/hc/en-us/requests/new";

    // helpHost: the support centre's host, from the configuration.
    // fileManager: the session bus's file manager by default.
    explicit NavigationService(QString helpHost, Launcher launcher = {}, FileManager fileManager = {});

    QUrl HelpUri() const { return _helpUri; }

    Shared::Types::Async::SharedTask<void> LaunchUri(QString url) override;
    Shared::Types::Async::SharedTask<void> LaunchUri(QUrl uri) override;
    Shared::Types::Async::SharedTask<void> OpenFileExplorer(QString folderPath) override;
    Shared::Types::Async::SharedTask<void> ShowFileInFileExplorer(QString filePath) override;
    Shared::Types::Async::SharedTask<void> ShowHelp() override;

    static bool IsLaunchable(const QUrl& uri);
    // An empty address, or a web address without a host: one the
    // deployment left unset.
    static bool IsNotSet(const QUrl& uri);

    // Set once the first window can show a message.
    void SetNotSetNotice(NotSetNotice notice) { _notSet = std::move(notice); }

private:
    QUrl _helpUri;
    Launcher _launcher;
    FileManager _fileManager;
    NotSetNotice _notSet;
};

} // namespace Kestrova::Services
