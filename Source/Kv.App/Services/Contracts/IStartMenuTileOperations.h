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
    // A launcher for the file, shown with title; whether the file is pinned
    // now. Without launchers of its own a service pins nothing.
    virtual Shared::Types::Async::SharedTask<bool> PinFileToStartMenu(QString fileAccessToken, QString title);
    virtual Shared::Types::Async::SharedTask<void> UnpinFilesFromStartMenu(QStringList fileAccessTokens) = 0;
    // Whether the file's launcher is gone now.
    virtual Shared::Types::Async::SharedTask<bool> UnpinFileFromStartMenu(QString fileAccessToken);
    // Shows the most recent files on the application's own tile.
    virtual Shared::Types::Async::SharedTask<void> RefreshApplicationTile() = 0;
    // The token a start from one of this program's launchers names; none
    // for any other start.
    virtual std::optional<QString> LaunchedToken(const QStringList&) const { return std::nullopt; }
};

inline Shared::Types::Async::SharedTask<bool> IStartMenuTileOperations::PinFileToStartMenu(QString, QString)
{
    co_return false;
}

inline Shared::Types::Async::SharedTask<bool> IStartMenuTileOperations::UnpinFileFromStartMenu(QString fileAccessToken)
{
    auto unpinning = UnpinFilesFromStartMenu(QStringList{fileAccessToken});
    co_await std::move(unpinning);
    auto asking = IsFilePinnedToStartMenu(fileAccessToken);
    co_return !co_await std::move(asking);
}

} // namespace Kestrova::Services
