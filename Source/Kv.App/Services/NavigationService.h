#pragma once

#include "Kv.App/Services/INavigationService.h"

#include <functional>

namespace Kestrova::Services {

// The desktop's launcher (QDesktopServices::openUrl). A web address the
// desktop declines is not a failure; a folder no file manager opens is told
// to the user, with its place.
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
    // Tells the user that no file manager opened the folder, and where it is.
    using FolderNotOpenedNotice = std::function<void(const QString& folderPath)>;
    // Opens a folder in the desktop's file manager; calls refused when none does.
    using FolderOpener = std::function<void(const QString& folderPath, std::function<void()> refused)>;

    static constexpr const char* HelpPath = "/hc/en-us/requests/new";

    // helpHost: the support centre's host, from the configuration.
    // fileManager: the session bus's file manager by default. folderOpener:
    // the launcher's answer when one is given, else the desktop's opener
    // and its exit status.
    explicit NavigationService(QString helpHost, Launcher launcher = {}, FileManager fileManager = {},
                               FolderOpener folderOpener = {});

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
    void SetFolderNotOpenedNotice(FolderNotOpenedNotice notice) { _folderNotOpened = std::move(notice); }

private:
    QUrl _helpUri;
    Launcher _launcher;
    FileManager _fileManager;
    FolderOpener _folderOpener;
    NotSetNotice _notSet;
    FolderNotOpenedNotice _folderNotOpened;
};

} // namespace Kestrova::Services
