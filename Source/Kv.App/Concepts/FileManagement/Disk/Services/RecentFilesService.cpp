/*
 * Keeps the list of recent file tokens in memory and writes it to the store with a delay.
 * FinaliseConstruction has to run first to load the file; after that each operation takes the
 * lock, changes the list through Insert, RemoveAt or a clear, raises the change event and asks for
 * a save. The save request sets a pending flag and starts the throttler, and whoever clears that
 * flag, the delay's end or Flush, does the writing. One write can thus cover many changes.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/RecentFilesService.h"

#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

RecentFilesService::RecentFilesService(std::shared_ptr<IApplicationFileStoreOperations> applicationFileOperations)
    : _applicationFileOperations(std::move(applicationFileOperations))
    , _saveThrottler(
          [this] {
              // Null once destruction began: the throttler's barrier makes that safe.
              auto self = weak_from_this().lock();
              // The exchange lets one side win: if Flush has already taken the pending save, the
              // delayed call does nothing.
              if (self && self->_savePending.exchange(false))
                  Shared::Types::Async::FireAndForget(self->DoSave(), QStringLiteral("Unable to save RecentFiles"));
          },
          SaveDelay)
{
    Guard::IsNotNull(_applicationFileOperations, "applicationFileOperations");
}

// Separate from the constructor because Load calls shared_from_this, which needs a shared_ptr to
// own the service already.
SharedTask<void> RecentFilesService::FinaliseConstruction(std::shared_ptr<IStartMenuTileOperations> tileOperations)
{
    Guard::IsNotNull(tileOperations, "startMenuTileOperations");
    _startMenuTileOperations = std::move(tileOperations);
    return Load();
}

// The caller holds the lock and has made sure that the token is absent and that there is room;
// neither is tested here. The event is raised while the lock is still held.
void RecentFilesService::Insert(const QString& token)
{
    _fileAccessTokens.insert(0, token);
    RecentFilesChanged.Raise(_fileAccessTokens);
}

void RecentFilesService::RemoveAt(qsizetype index)
{
    _fileAccessTokens.removeAt(index);
    RecentFilesChanged.Raise(_fileAccessTokens);
}

// Leaves at most 99 tokens, making room for the Insert that follows: a full list of 100 loses its
// oldest, a loaded list of 103 loses four. Each removal raises its own event.
void RecentFilesService::TrimToCapacity()
{
    // A list loaded longer than the capacity shrinks as well.
    while (_fileAccessTokens.size() >= Capacity)
        RemoveAt(_fileAccessTokens.size() - 1);
}

// The lock is held through the reading, so operations that arrive meanwhile wait and then act on
// the loaded list. If there is no model the list stays as it is.
SharedTask<void> RecentFilesService::Load()
{
    auto self = shared_from_this();
    auto held = co_await _lock.Lock();
    auto reading = _applicationFileOperations->ReadRecentFiles();
    const auto model = co_await std::move(reading);
    if (!model)
        co_return;
    // co_await is not allowed inside a catch block, so the handler only records the refusal and
    // the file is set aside afterwards.
    bool refused = false;
    try {
        if (model->Version != CurrentVersionOfApplicationFile)
            throw Shared::Diagnostics::FormatException(QStringLiteral("Expected version %1 but found %2")
                                                           .arg(CurrentVersionOfApplicationFile)
                                                           .arg(model->Version));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to load RecentFiles"));
        refused = true;
    }
    if (refused) {
        // Kept aside, so the first save does not overwrite what was never read.
        auto setting = _applicationFileOperations->SetRecentFilesAside();
        co_await std::move(setting);
        co_return;
    }
    _fileAccessTokens.clear();
    // Listeners first see the empty list, then the filled one in a single event instead of one per
    // token.
    RecentFilesChanged.Raise(_fileAccessTokens);
    for (const QString& token : model->SourceFileAccessTokens)
        _fileAccessTokens.append(token);
    if (!model->SourceFileAccessTokens.isEmpty())
        RecentFilesChanged.Raise(_fileAccessTokens);
}

// Takes the lock itself, so callers must not hold it. A failure is logged and not passed on, so a
// caller awaiting it, such as Flush, completes normally.
SharedTask<void> RecentFilesService::DoSave()
{
    auto self = shared_from_this();
    try {
        auto held = co_await _lock.Lock();
        auto writing = _applicationFileOperations->WriteRecentFiles({CurrentVersionOfApplicationFile, _fileAccessTokens});
        co_await std::move(writing);
        SaveCompleted.Raise();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to save RecentFiles"));
    }
}

SharedTask<void> RecentFilesService::Flush()
{
    auto self = shared_from_this();
    {
        // Every operation queued before this one has run and asked its save.
        auto held = co_await _lock.Lock();
    }
    if (!_savePending.exchange(false))
        co_return;
    // The pending flag is already cleared, so this only spares a delayed call that would find
    // nothing to do.
    _saveThrottler.Cancel();
    auto saving = DoSave();
    co_await std::move(saving);
}

SharedTask<bool> RecentFilesService::IsAny()
{
    auto held = co_await _lock.Lock();
    co_return !_fileAccessTokens.isEmpty();
}

// True for an empty list. It stops at the first token outside the temporary store, and holds the
// lock while it asks.
SharedTask<bool> RecentFilesService::IsAllFromTemporaryStore()
{
    auto self = shared_from_this();
    auto held = co_await _lock.Lock();
    for (const QString& token : QStringList(_fileAccessTokens)) {
        auto asking = _applicationFileOperations->IsFileStoredInTemporaryStore(token);
        if (!co_await std::move(asking))
            co_return false;
    }
    co_return true;
}

SharedTask<bool> RecentFilesService::IsExists(QString storageFileAccessToken)
{
    Guard::IsNotNullOrWhiteSpace(storageFileAccessToken, "storageFileAccessToken");
    auto held = co_await _lock.Lock();
    co_return _fileAccessTokens.contains(storageFileAccessToken);
}

// Moves a known token to the front: with A, B, C, adding C removes it and inserts it first, giving
// C, A, B and two events. A token already in front causes neither an event nor a save.
SharedTask<void> RecentFilesService::AddOrMove(QString storageFileAccessToken)
{
    Guard::IsNotNullOrWhiteSpace(storageFileAccessToken, "storageFileAccessToken");
    auto held = co_await _lock.Lock();
    const qsizetype index = _fileAccessTokens.indexOf(storageFileAccessToken);
    if (index == 0)
        co_return;
    // Removed before trimming, so moving a token within a full list leaves 99 and drops no other
    // file.
    if (index > 0)
        RemoveAt(index);
    TrimToCapacity();
    Insert(storageFileAccessToken);
    Save();
}

// Unlike AddOrMove, a known token keeps its place.
SharedTask<void> RecentFilesService::AddIfNew(QString storageFileAccessToken)
{
    Guard::IsNotNullOrWhiteSpace(storageFileAccessToken, "storageFileAccessToken");
    auto held = co_await _lock.Lock();
    if (_fileAccessTokens.contains(storageFileAccessToken))
        co_return;
    TrimToCapacity();
    Insert(storageFileAccessToken);
    Save();
}

// A blank or unknown token is ignored, with no event and no save.
SharedTask<void> RecentFilesService::Remove(QString storageFileAccessToken)
{
    if (IsBlank(storageFileAccessToken))
        co_return;
    auto held = co_await _lock.Lock();
    const qsizetype index = _fileAccessTokens.indexOf(storageFileAccessToken);
    if (index < 0)
        co_return;
    RemoveAt(index);
    Save();
}

SharedTask<void> RecentFilesService::Remove(QStringList storageFileAccessTokens)
{
    storageFileAccessTokens.removeIf([](const QString& token) { return IsBlank(token); });
    if (storageFileAccessTokens.isEmpty())
        co_return;
    auto held = co_await _lock.Lock();
    bool removed = false;
    for (const QString& token : storageFileAccessTokens) {
        // Looked up afresh for each token because earlier removals shift the positions. A token
        // given twice is simply not found the second time.
        const qsizetype index = _fileAccessTokens.indexOf(token);
        if (index >= 0) {
            RemoveAt(index);
            removed = true;
        }
    }
    // One save covers the whole batch, though each removal raised its own event.
    if (removed)
        Save();
}

SharedTask<void> RecentFilesService::Clear()
{
    auto held = co_await _lock.Lock();
    // Copied before the list is emptied, since the unpinning needs the tokens. It is not awaited,
    // so clearing does not wait for the tiles; before FinaliseConstruction there are no tiles to
    // unpin.
    const QStringList all = _fileAccessTokens;
    if (_startMenuTileOperations)
        Shared::Types::Async::FireAndForget(_startMenuTileOperations->UnpinFilesFromStartMenu(all),
                                            QStringLiteral("Unable to unpin the recent files"));
    _fileAccessTokens.clear();
    RecentFilesChanged.Raise(_fileAccessTokens);
    Save();
}

SharedTask<QStringList> RecentFilesService::GetFileAccessTokensAll()
{
    auto held = co_await _lock.Lock();
    co_return QStringList(_fileAccessTokens);
}

SharedTask<QStringList> RecentFilesService::GetFileAccessTokensTakeMostRecent(int numberToTake)
{
    auto held = co_await _lock.Lock();
    // A request for 0 gives one token and 500 gives at most 100; a shorter list gives what it has.
    co_return _fileAccessTokens.mid(0, std::clamp(numberToTake, 1, Capacity));
}

} // namespace Kestrova::Services
