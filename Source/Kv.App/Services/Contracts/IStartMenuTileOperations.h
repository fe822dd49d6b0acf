#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QStringList>

namespace Kestrova::Services {

// The start-menu tiles of pinned files, named by the file's future-access
// token. Only what the file store and the recent files call is declared
// here; its owner declares the rest.
class IStartMenuTileOperations
{
public:
    virtual ~IStartMenuTileOperations() = default;

    virtual Shared::Types::Async::SharedTask<bool> IsFilePinnedToStartMenu(QString fileAccessToken) = 0;
    virtual Shared::Types::Async::SharedTask<void> UnpinFilesFromStartMenu(QStringList fileAccessTokens) = 0;
};

} // namespace Kestrova::Services
