#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>
#include <QStringList>

namespace Kestrova::Services {

// The recently used local files, most recent first, by future-access token.
class IRecentFilesService
{
public:
    virtual ~IRecentFilesService() = default;

    // Raised after each successful write of the file.
    Shared::Types::Framework::Event<> SaveCompleted;
    // Raised for every change of the list, with the list as it is afterwards.
    Shared::Types::Framework::Event<const QStringList&> RecentFilesChanged;

    virtual Shared::Types::Async::SharedTask<bool> IsAny() = 0;
    virtual Shared::Types::Async::SharedTask<bool> IsAllFromTemporaryStore() = 0;
    virtual Shared::Types::Async::SharedTask<bool> IsExists(QString storageFileAccessToken) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddOrMove(QString storageFileAccessToken) = 0;
    virtual Shared::Types::Async::SharedTask<void> AddIfNew(QString storageFileAccessToken) = 0;
    virtual Shared::Types::Async::SharedTask<void> Remove(QString storageFileAccessToken) = 0;
    virtual Shared::Types::Async::SharedTask<void> Remove(QStringList storageFileAccessTokens) = 0;
    virtual Shared::Types::Async::SharedTask<void> Clear() = 0;
    // A copy: the clean-up reads it off the UI thread while the list may change.
    virtual Shared::Types::Async::SharedTask<QStringList> GetFileAccessTokensAll() = 0;
    // The first numberToTake tokens, the number clamped to 1..100.
    virtual Shared::Types::Async::SharedTask<QStringList> GetFileAccessTokensTakeMostRecent(int numberToTake) = 0;
};

} // namespace Kestrova::Services
