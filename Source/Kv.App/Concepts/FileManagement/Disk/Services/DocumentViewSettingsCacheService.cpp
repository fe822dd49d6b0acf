/*
 * Keeps how a document was last shown as JSON in its scratch folder, while the views of a window
 * supply and take the values through registered handlers. Save lets the handlers fill a fresh
 * record and writes it, Load reads the file and hands the record to them, and WriteRecord writes a
 * record its caller has already filled. A display needs registered handlers before Load or Save
 * asks for them. The mutex guards the two maps and is not held across a wait; the file work on one
 * document takes turns through CacheLock, keyed by the scratch key.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <algorithm>

namespace Kestrova::Services::FileManagement {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::CollisionOption;
using Shared::Types::Async::AsyncCapacitor;
using Shared::Types::Async::SharedTask;

// Static, so that two instances of the service working on the same scratch key still take turns at
// the file.
Shared::Types::Async::AsyncLock<QString> DocumentViewSettingsCacheService::CacheLock;

namespace {

// Null when the host has no document; the callers treat that like a document without scratch and
// end without touching a file.
std::shared_ptr<Shared::Canvas::Model::Data::Scratch::IDocScratch> ScratchOf(const IDocumentHost& host)
{
    const auto doc = host.Doc();
    return doc ? doc->Scratch() : nullptr;
}

} // namespace

DocumentViewSettingsCacheService::DocumentViewSettingsCacheService(std::chrono::milliseconds throttle)
    : _throttleDelay(throttle)
{
}

// The checks come before the map is touched, so a refused call leaves no empty entry behind, and
// Load and Save can call the stored handlers untested. Only the post-load callback may be empty.
void DocumentViewSettingsCacheService::RegisterHandlers(DisplayScope* displayScope, const void* owner,
                                                        LoadHandler loadHandler, SaveHandler saveHandler,
                                                        PostLoadCallback postLoadCallback)
{
    if (!displayScope)
        throw ArgumentNullException(QStringLiteral("displayScope"));
    if (!loadHandler)
        throw ArgumentNullException(QStringLiteral("loadHandler"));
    if (!saveHandler)
        throw ArgumentNullException(QStringLiteral("saveHandler"));
    const std::scoped_lock lock(_mutex);
    auto& registrations = _displayScopes[displayScope];
    // A null owner skips the comparison, so each such call adds a registration. For a known owner
    // the first registration stays, even when the second call brings other handlers.
    const bool known = owner && std::any_of(registrations.begin(), registrations.end(),
                                            [owner](const Registration& r) { return r.Owner == owner; });
    if (!known)
        registrations.push_back({owner, std::move(loadHandler), std::move(saveHandler), std::move(postLoadCallback)});
}

void DocumentViewSettingsCacheService::UnregisterHandlers(DisplayScope* displayScope, const void* owner)
{
    if (!displayScope)
        throw ArgumentNullException(QStringLiteral("displayScope"));
    const std::scoped_lock lock(_mutex);
    const auto scope = _displayScopes.find(displayScope);
    if (scope == _displayScopes.end())
        return;
    auto& registrations = scope->second;
    const auto found = std::find_if(registrations.begin(), registrations.end(),
                                    [owner](const Registration& r) { return r.Owner == owner; });
    if (found != registrations.end())
        registrations.erase(found);
    // A display that has lost its last registration loses its entry too, so Registrations then
    // throws for it just as for one never registered.
    if (registrations.empty())
        _displayScopes.erase(scope);
}

// Returns a copy, so callers run the handlers without holding the mutex. A handler may therefore
// register or unregister, which would otherwise lock the non-recursive mutex twice. Later changes
// to the map do not reach the copy.
std::vector<DocumentViewSettingsCacheService::Registration>
DocumentViewSettingsCacheService::Registrations(DisplayScope* displayScope) const
{
    const std::scoped_lock lock(_mutex);
    const auto scope = _displayScopes.find(displayScope);
    if (scope == _displayScopes.end())
        throw InvalidOperationException(QStringLiteral("The display has no view settings handlers registered."));
    return scope->second;
}

std::shared_ptr<AsyncCapacitor> DocumentViewSettingsCacheService::Throttle(const QString& key)
{
    const std::scoped_lock lock(_mutex);
    // A new key gets a null pointer first, filled under the same lock, so two first saves of one
    // document share a throttle.
    auto& throttle = _throttles[key];
    if (!throttle)
        throttle = std::make_shared<AsyncCapacitor>(false, _throttleDelay);
    return throttle;
}

SharedTask<void> DocumentViewSettingsCacheService::Save(DisplayScope* displayScope,
                                                        std::shared_ptr<IDocumentHost> documentHost,
                                                        bool isForceImmediateSave)
{
    if (!displayScope)
        throw ArgumentNullException(QStringLiteral("displayScope"));
    // Keeps the service alive while the coroutine is suspended; it must already be owned by a
    // shared pointer.
    auto self = shared_from_this();
    if (!documentHost)
        co_return;
    const auto scratch = ScratchOf(*documentHost);
    if (!scratch)
        co_return;
    const QString key = scratch->Key();
    // Asked while this showing of the host lasts: once the window has shown
    // another, the handlers speak for a later showing (the same document
    // picked again) that has yet to load what this one left.
    const auto showing = displayScope->ShowingCount();
    // A forced save skips the throttle but still takes the document's lock below. For the others,
    // a false answer ends the request without a write.
    if (!isForceImmediateSave) {
        auto asking = Throttle(key)->RequestExecute();
        if (!co_await std::move(asking))
            co_return;
    }
    // Read after the throttle wait, so the handlers asked are those registered by then. It stands
    // outside the try: a display without handlers fails the task and is not merely logged.
    const auto registrations = Registrations(displayScope);
    auto held = co_await CacheLock.Lock(key);
    try {
        const auto folder = scratch->Directory();
        // The window may have moved on during the waits, so the host is compared once the lock is
        // held. The count catches what the pointer cannot: asked at showing 4, with the same host
        // back at showing 6, the save is dropped.
        if (displayScope->DocumentHost().get() != static_cast<AppData::UI::IDocumentHost*>(documentHost.get()) ||
            displayScope->ShowingCount() != showing || !folder)
            co_return;
        auto creating = folder->CreateFile(QString::fromLatin1(CacheFilename), CollisionOption::OpenIfExists);
        const auto file = co_await std::move(creating);
        if (!file)
            co_return;
        // Starts from the defaults and not from the file, so a member that no handler sets is
        // written as its default.
        DocumentViewSettingsDto settings;
        for (const auto& registration : registrations)
            registration.Save(settings);
        auto writing = file->WriteText(QString::fromUtf8(settings.Serialize()));
        co_await std::move(writing);
    } catch (...) {
        Logger::AsError(QStringLiteral("Failed to serialize tabbed documents."))
            .WithException(std::current_exception())
            .Write();
    }
}

SharedTask<void> DocumentViewSettingsCacheService::WriteRecord(std::shared_ptr<IDocumentHost> documentHost,
                                                               DocumentViewSettingsDto record)
{
    auto self = shared_from_this();
    const auto scratch = documentHost ? ScratchOf(*documentHost) : nullptr;
    if (!scratch)
        co_return;
    // Taken before the first wait: a load of the same document asked for
    // after this finds the record written.
    auto held = co_await CacheLock.Lock(scratch->Key());
    try {
        const auto folder = scratch->Directory();
        if (!folder)
            co_return;
        auto creating = folder->CreateFile(QString::fromLatin1(CacheFilename), CollisionOption::OpenIfExists);
        const auto file = co_await std::move(creating);
        if (!file)
            co_return;
        // Read back for the markup list's part alone. Blank text, as in a new file, gives no
        // previous record, and the caller's MarkupMenu stays. Text that is not JSON throws, so the
        // write is not reached.
        auto reading = file->ReadText();
        const QString stored = co_await std::move(reading);
        if (const auto previous = DocumentViewSettingsDto::Deserialize(stored.toUtf8()))
            record.MarkupMenu = previous->MarkupMenu;
        auto writing = file->WriteText(QString::fromUtf8(record.Serialize()));
        co_await std::move(writing);
    } catch (...) {
        Logger::AsError(QStringLiteral("Failed to serialize tabbed documents."))
            .WithException(std::current_exception())
            .Write();
    }
}

SharedTask<bool> DocumentViewSettingsCacheService::Load(DisplayScope* displayScope,
                                                        std::shared_ptr<IDocumentHost> documentHost)
{
    if (!displayScope)
        throw ArgumentNullException(QStringLiteral("displayScope"));
    auto self = shared_from_this();
    const auto scratch = documentHost ? ScratchOf(*documentHost) : nullptr;
    if (!scratch)
        co_return false;
    const auto registrations = Registrations(displayScope);
    const QString key = scratch->Key();
    auto held = co_await CacheLock.Lock(key);
    // Declared outside the try so that the log entry can carry what was read; it is still empty
    // when the failure came earlier.
    QString text;
    try {
        const auto folder = scratch->Directory();
        if (!folder)
            co_return false;
        auto finding = folder->GetFile(QString::fromLatin1(CacheFilename));
        const auto file = co_await std::move(finding);
        if (!file)
            co_return false;
        auto reading = file->ReadText();
        text = co_await std::move(reading);
        const auto settings = DocumentViewSettingsDto::Deserialize(text.toUtf8());
        if (!settings)
            co_return false;
        // The handlers all get the settings before the first post-load callback runs, so a
        // callback can build on what the other views loaded. A handler that throws skips the rest
        // and makes the answer false, though earlier ones have applied theirs.
        for (const auto& registration : registrations)
            registration.Load(*settings);
        for (const auto& registration : registrations) {
            if (registration.PostLoad)
                registration.PostLoad();
        }
        co_return true;
    } catch (...) {
        Logger::AsError(QStringLiteral("Failed to deserialize document view settings"))
            .WithProperty(QString::fromLatin1(CacheFilename), text)
            .WithException(std::current_exception())
            .Write();
    }
    co_return false;
}

} // namespace Kestrova::Services::FileManagement
