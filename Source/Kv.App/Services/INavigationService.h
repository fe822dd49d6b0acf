#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace Kestrova::Services {

// Hands web pages, mail addresses and folders to the desktop.
class INavigationService
{
public:
    virtual ~INavigationService() = default;

    // Fails with FormatException when url is not an absolute address.
    virtual Shared::Types::Async::SharedTask<void> LaunchUri(QString url) = 0;
    // Opens only http, https and mailto addresses; others are refused and
    // logged (they may come from links in documents). An empty address, or
    // a web address without a host, is one the deployment did not set: the
    // user is told so, so a control that has no page never does nothing.
    virtual Shared::Types::Async::SharedTask<void> LaunchUri(QUrl uri) = 0;
    virtual Shared::Types::Async::SharedTask<void> OpenFileExplorer(QString folderPath) = 0;
    // The file's folder in the file manager with the file picked out where
    // the file manager can; else the folder alone.
    virtual Shared::Types::Async::SharedTask<void> ShowFileInFileExplorer(QString filePath);
    // The support centre's page for a new request.
    virtual Shared::Types::Async::SharedTask<void> ShowHelp() = 0;
};

inline Shared::Types::Async::SharedTask<void> INavigationService::ShowFileInFileExplorer(QString filePath)
{
    return OpenFileExplorer(QFileInfo(filePath).absolutePath());
}

} // namespace Kestrova::Services
