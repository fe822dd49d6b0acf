#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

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
    // logged (they may come from links in documents).
    virtual Shared::Types::Async::SharedTask<void> LaunchUri(QUrl uri) = 0;
    virtual Shared::Types::Async::SharedTask<void> OpenFileExplorer(QString folderPath) = 0;
    // The support centre's page for a new request.
    virtual Shared::Types::Async::SharedTask<void> ShowHelp() = 0;
};

} // namespace Kestrova::Services
