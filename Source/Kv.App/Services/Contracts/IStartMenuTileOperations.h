#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Kestrova::Services {

// The start-menu tiles of pinned files, named by the file's future-access
// token. Only what the file store, the recent files and the files controller call is declared
// here; its owner declares the rest.
class IStartMenuTileOperations
{
public:
    virtual ~IStartMenuTileOperations() = default;

    virtual Shared::Types::Async::SharedTask<bool> IsFilePinnedToStartMenu(QString fileAccessToken) = 0;
    virtual Shared::Types::Async::SharedTask<void> UnpinFilesFromStartMenu(QStringList fileAccessTokens) = 0;
    // Shows the most recent files on the application's own tile.
    virtual Shared::Types::Async::SharedTask<void> RefreshApplicationTile() = 0;
    // The token a start from one of this program's launchers names; none
    // for any other start.
    virtual std::optional<QString> LaunchedToken(const QStringList&) const { return std::nullopt; }
};

} // namespace Kestrova::Services
