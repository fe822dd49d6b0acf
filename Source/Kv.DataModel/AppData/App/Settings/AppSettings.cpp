/*
 * Holds the settings in two maps behind one mutex and saves both from a background thread once
 * changes pause. A typed write ends in SetBoxed, which stores the value and sets the deadline
 * under the lock, then updates the observable copies and raises PropertyChanged after releasing
 * it. The mutex is not recursive, so methods that lock must not be called while it is held;
 * private helpers such as Choose and MarkDirty expect the caller to hold it. Secret values go to
 * the secret store instead, and the refresh token leaves only a marker in the maps.
 */
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.DataModel/AppData/App/Settings/KeyringSecretStore.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include <QVersionNumber>

namespace Kestrova::AppData::Settings {

using Shared::Diagnostics::Logging::Logger;

// The thread starts last, when the token is loaded and _links is complete, which is why _links can
// later be read without the lock. Creating an observable reads its setting through GetValue, so a
// first run also fills the maps with the defaults.
AppSettings::AppSettings(QString localPath, QString roamingPath, std::shared_ptr<ISecretStore> secrets,
                         std::chrono::milliseconds writeDelay)
    : _localPath(std::move(localPath)), _roamingPath(std::move(roamingPath)), _writeDelay(writeDelay),
      _local(SettingsFile::Load(_localPath)), _roaming(SettingsFile::Load(_roamingPath)),
      _secrets(secrets ? std::move(secrets) : std::make_shared<MemorySecretStore>())
{
    LoadRefreshToken();
// Only the property name of each table row is used; the type of the key object picks the
// AddObservable overload.
#define KV_CREATE_OBSERVABLE(type, property, key, defaultValue, store) AddObservable(Keys::property);
    KV_OBSERVABLE_SETTINGS(KV_CREATE_OBSERVABLE)
#undef KV_CREATE_OBSERVABLE
    _writer = std::jthread([this](std::stop_token stop) { WriterLoop(stop); });
}

// The writer is joined before the last Flush, so the two cannot save at the same time, and a
// change still waiting for its delay reaches the disk. If this last save fails it is logged but
// not repeated, as no writer is left.
AppSettings::~AppSettings()
{
    _writer.request_stop();
    _wake.notify_all();
    if (_writer.joinable())
        _writer.join();
    _connections.clear();
    Flush();
}

std::unique_ptr<AppSettings> AppSettings::CreateDefault()
{
    using Shared::Services::Storage::DirectoryWrapper;
    const auto name = QStringLiteral("/settings.json");
    return std::make_unique<AppSettings>(DirectoryWrapper::CreateLocal()->Folder() + name,
                                         DirectoryWrapper::CreateRoaming()->Folder() + name,
                                         std::make_shared<KeyringSecretStore>(QStringLiteral("Kestrova")));
}

// The entry decides the case. A text is the token itself: it goes to the secret store and true
// takes its place. A bool, whatever its value, means the token is read from the secret store. No
// entry, or one of another type, leaves the token empty.
void AppSettings::LoadRefreshToken()
{
    const QString name = QString::fromLatin1(Keys::CloudRefreshToken.Key);
    std::optional<QString> plain;
    bool moved = false;
    {
        std::lock_guard lock(_mutex);
        auto& map = Choose(Keys::CloudRefreshToken.Store);
        auto found = map.find(MakeKey(name));
        if (found == map.end()) {
            // Earlier versions kept the marker in the roaming file: it
            // moves to this device's own.
            const auto earlier = _roaming.find(MakeKey(name));
            if (earlier == _roaming.end())
                return;
            // The value is copied before the erase, which makes the iterator earlier invalid.
            found = map.insert_or_assign(MakeKey(name), earlier->second).first;
            _roaming.erase(earlier);
            // The writer is not running yet, so the flag is enough without a deadline or a
            // wake-up: the Flush below saves the change, or the writer does once it has started.
            _dirty = true;
            moved = true;
        }
        if (const auto* text = std::get_if<QString>(&found->second)) {
            plain = *text;
            found->second = true;
            _dirty = true;
        } else if (!std::holds_alternative<bool>(found->second)) {
            return;
        }
    }
    // The lock is free from here on, because Flush takes it itself.
    if (plain) {
        // A value from before the keyring: it leaves the file now.
        _refreshToken = *plain;
        _secrets->Write(name, *plain);
        Flush();
        return;
    }
    _refreshToken = _secrets->Read(name).value_or(QString());
    if (moved)
        Flush();
}

QString AppSettings::CloudRefreshToken() const
{
    std::lock_guard lock(_mutex);
    return _refreshToken;
}

// An equal token returns before the map or the secret store is touched. An empty one removes both
// the marker and the secret. The event is raised after both are updated and outside the lock, so a
// subscriber can read the new token back.
void AppSettings::SetCloudRefreshToken(const QString& token)
{
    const QString name = QString::fromLatin1(Keys::CloudRefreshToken.Key);
    {
        std::lock_guard lock(_mutex);
        if (_refreshToken == token)
            return;
        _refreshToken = token;
        auto& map = Choose(Keys::CloudRefreshToken.Store);
        if (token.isEmpty())
            map.erase(MakeKey(name));
        else
            map[MakeKey(name)] = true;
        MarkDirty();
    }
    if (token.isEmpty())
        _secrets->Delete(name);
    else
        _secrets->Write(name, token);
    if (PropertyChanged.HasSubscribers())
        PropertyChanged.Raise(QString::fromLatin1(Keys::CloudRefreshToken.Property));
}

void AppSettings::AddObservable(const SettingKey<bool>& setting)
{
    // The list keeps the Property pointer, not a copy of the text, so that text must live as long
    // as the store.
    _bools.emplace_back(setting.Property, CreateObservable<bool>(QString::fromLatin1(setting.Key), setting.Default, setting.Store,
                                                                 QString::fromLatin1(setting.Property)));
}

void AppSettings::AddObservable(const SettingKey<int32_t>& setting)
{
    _ints.emplace_back(setting.Property,
                       CreateObservable<int32_t>(QString::fromLatin1(setting.Key), setting.Default, setting.Store,
                                                QString::fromLatin1(setting.Property)));
}

void AppSettings::AddObservable(const SettingKey<QString>& setting)
{
    _strings.emplace_back(setting.Property,
                          CreateObservable<QString>(QString::fromLatin1(setting.Key), setting.Default, setting.Store,
                                                QString::fromLatin1(setting.Property)));
}

// Looks in _local only, since this setting decides which map the others use. A missing or non-bool
// entry counts as true, the same default that UseRoamingSettings stores.
bool AppSettings::UseRoamingLocked() const
{
    const auto found = _local.find(MakeKey(QString::fromLatin1(Keys::UseRoamingSettings.Key)));
    if (found == _local.end())
        return true;
    const auto* value = std::get_if<bool>(&found->second);
    return value == nullptr || *value;
}

// With roaming off, a setting meant for the roaming store is both read from and written to _local.
// The reference is good only while the caller holds the lock.
SettingsMap& AppSettings::Choose(SettingStore store)
{
    return store != SettingStore::Local && UseRoamingLocked() ? _roaming : _local;
}

const SettingsMap& AppSettings::Choose(SettingStore store) const
{
    return store != SettingStore::Local && UseRoamingLocked() ? _roaming : _local;
}

bool AppSettings::HasValue(const QString& key, SettingStore store) const
{
    std::lock_guard lock(_mutex);
    return Choose(store).contains(MakeKey(key));
}

// Expects the prefixed key. The pointer leads into the map itself, so it must not be used after
// the lock is released or the entry erased.
const SettingValue* AppSettings::FindEntry(const SettingsMap& map, const QString& fullKey) const
{
    const auto found = map.find(fullKey);
    return found == map.end() ? nullptr : &found->second;
}

void AppSettings::LogReadFailure(const QString& fullKey, const std::exception_ptr& failure)
{
    Logger::WithException(failure)
        .AsError(QStringLiteral("Failed to get setting value"))
        .WithProperty(QStringLiteral("key"), fullKey)
        .Write();
}

void AppSettings::SetBoxed(const QString& key, const SettingValue& newValue, SettingStore store,
                           const QString& propertyName)
{
    std::exception_ptr failure;
    {
        std::lock_guard lock(_mutex);
        auto& map = Choose(store);
        const QString fullKey = MakeKey(key);
        const SettingValue* old = nullptr;
        // If the lookup throws, old stays null, so the new value counts as changed and is stored.
        // The failure is logged after the lock is released, since a log sink may read a setting.
        try {
            old = FindEntry(map, fullKey);
        } catch (...) {
            failure = std::current_exception();
        }
        if (old && AreEqual(*old, newValue))
            return;
        map[fullKey] = newValue;
        MarkDirty();
    }
    if (failure)
        Logger::WithException(failure)
            .AsError(QStringLiteral("Failed to retrieve old setting while setting new setting"))
            .WithProperty(QStringLiteral("key"), MakeKey(key))
            .WithProperty(QStringLiteral("newValue"), ToLogText(newValue))
            .Write();
    // The observable copy follows; its own write back finds the value stored
    // and announces nothing more.
    const QString fullKey = MakeKey(key);
    for (const auto& link : _links)
        if (link.FullKey == fullKey)
            link.Apply(newValue);
    if (!propertyName.isNull() && PropertyChanged.HasSubscribers())
        PropertyChanged.Raise(propertyName);
}

// Each Reload goes through GetValue, which locks, so callers must not hold _mutex. A key missing
// from the chosen map gets its default stored on the way.
void AppSettings::ReloadObservables()
{
    for (const auto& link : _links)
        link.Reload();
}

void AppSettings::Delete(const QString& key)
{
    std::lock_guard lock(_mutex);
    const QString fullKey = MakeKey(key);
    // The sum makes both erases run; with || a hit in _local would leave the roaming entry in
    // place. Observable copies are not told and keep their value until the next write or reload.
    if (_local.erase(fullKey) + _roaming.erase(fullKey) > 0)
        MarkDirty();
}

bool AppSettings::UseRoamingSettings()
{
    return GetValue<bool>(QString::fromLatin1(Keys::UseRoamingSettings.Key), true, SettingStore::Local);
}

// The old state must be read before the write. Nothing is copied between the maps: after a switch
// the observables take what the other map holds, or the default where it has no entry.
void AppSettings::SetUseRoamingSettings(bool value)
{
    const bool was = UseRoamingSettings();
    SetValue<bool>(QString::fromLatin1(Keys::UseRoamingSettings.Key), value, SettingStore::Local,
                   QStringLiteral("UseRoamingSettings"));
    // The other store holds other values.
    if (was != value)
        ReloadObservables();
}

// The launch count is consulted only while nothing is stored. A first read at launch 1 stores
// true, and the answer is still true at launch 5.
bool AppSettings::UsePartialSelection()
{
    const QString key = QString::fromLatin1(Keys::UsePartialSelection.Key);
    bool value = false;
    if (TryGetValue(key, SettingStore::Roaming, value))
        return value;
    return GetValue<bool>(key, Get(Keys::TimesLaunched) <= 1, SettingStore::Roaming);
}

// Follows the roaming switch, so each map can come to hold its own id.
QUuid AppSettings::ApplicationId()
{
    const auto key = QStringLiteral("ApplicationId");
    QUuid value;
    if (TryGetValue(key, SettingStore::Roaming, value))
        return value;
    return GetValue<QUuid>(key, QUuid::createUuid(), SettingStore::Roaming);
}

// One lock spans the search, the move and the insert, so two threads cannot create two ids. The
// unprefixed entry is sought in _roaming whatever the roaming switch says; an old prefixed one is
// found through Choose and then erased from both maps.
QString AppSettings::AnonymousUserId()
{
    const auto key = QStringLiteral("CampaignAnonymousId");
    std::unique_lock lock(_mutex);
    if (const auto found = _roaming.find(key); found != _roaming.end())
        if (const auto* text = std::get_if<QString>(&found->second))
            return *text;
    QString value;
    if (!TryGetLocked(MakeKey(key), SettingStore::Roaming, value)) {
        value = QUuid::createUuid().toString(QUuid::WithoutBraces);
    } else {
        _local.erase(MakeKey(key));
        _roaming.erase(MakeKey(key));
    }
    _roaming[key] = value;
    MarkDirty();
    return value;
}

QString AppSettings::VersionLastUsed() const
{
    return GetValue<QString, QString>(
        QStringLiteral("VersionLastUsed"), QStringLiteral("1.0.0.0"),
        [](const QString& text) {
            const auto version = QVersionNumber::fromString(text);
            return version.isNull() ? QStringLiteral("1.0.0.0") : version.toString();
        },
        SettingStore::Local);
}

std::optional<QString> AppSettings::MandatoryUpdateSkipVersion() const
{
    return GetValue<QString, std::optional<QString>>(
        QStringLiteral("MandatoryUpdateSkipVersion"), std::nullopt,
        [](const QString& text) -> std::optional<QString> {
            const auto version = QVersionNumber::fromString(text);
            if (version.isNull())
                return std::nullopt;
            return version.toString();
        },
        SettingStore::Roaming);
}

void AppSettings::SetMandatoryUpdateSkipVersion(const QString& version)
{
    SetValue<QString>(QStringLiteral("MandatoryUpdateSkipVersion"), version, SettingStore::Roaming,
                      QStringLiteral("MandatoryUpdateSkipVersion"));
}

QDateTime AppSettings::LatestSeenReleaseNoteDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Fixes the offset while keeping the instant: 14:00 local time at +02:00 is stored as
    // 14:00+02:00, whatever zone the machine uses later.
    return GetValue<QDateTime>(QStringLiteral("LatestSeenReleaseNoteDate"), now.toOffsetFromUtc(now.offsetFromUtc()),
                               SettingStore::Local);
}

void AppSettings::SetLatestSeenReleaseNoteDate(const QDateTime& date)
{
    SetValue<QDateTime>(QStringLiteral("LatestSeenReleaseNoteDate"), date, SettingStore::Local,
                        QStringLiteral("LatestSeenReleaseNoteDate"));
}

// A first read stores an empty entry, which TryGetLocked afterwards reports as found with no
// value.
std::optional<int32_t> AppSettings::UtilityFeaturesDisplayLocation()
{
    return GetValue<std::optional<int32_t>>(QStringLiteral("UtilityFeaturesDisplayLocation"), std::nullopt,
                                            SettingStore::Local);
}

void AppSettings::SetUtilityFeaturesDisplayLocation(std::optional<int32_t> location)
{
    if (!location)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The utility features display location must have a value."));
    SetValue<std::optional<int32_t>>(QStringLiteral("UtilityFeaturesDisplayLocation"), location, SettingStore::Local,
                                     QStringLiteral("UtilityFeaturesDisplayLocation"));
}

// The override lives in memory only and wins over the stored name. The inner block releases the
// lock before Get, which takes it again.
QString AppSettings::CloudUsername()
{
    {
        std::lock_guard lock(_mutex);
        if (_cloudUsernameOverride)
            return *_cloudUsernameOverride;
    }
    return Get(Keys::CloudUsername);
}

void AppSettings::SetCloudUsernameOverride(std::optional<QString> username)
{
    std::lock_guard lock(_mutex);
    _cloudUsernameOverride = std::move(username);
}

// Trimming removes the joining space when either name is empty; with both empty the result is
// empty.
QString AppSettings::CurrentAuthor()
{
    return (Get(Keys::UserFirstName) + QLatin1Char(' ') + Get(Keys::UserLastName)).trimmed();
}

QString AppSettings::GetSecret(const SettingKey<QString>& setting) const
{
    if (!setting.Secret)
        return {};
    return _secrets->Read(QString::fromLatin1(setting.Key)).value_or(QString());
}

// Writes to the secret store alone: the maps stay as they are and no event is raised. A setting
// without the Secret flag is ignored.
void AppSettings::SetSecret(const SettingKey<QString>& setting, const QString& value)
{
    if (!setting.Secret)
        return;
    if (value.isEmpty())
        _secrets->Delete(QString::fromLatin1(setting.Key));
    else
        _secrets->Write(QString::fromLatin1(setting.Key), value);
}

int32_t AppSettings::GetUseCountByName(const QString& typeName)
{
    return GetValue<int32_t>(QStringLiteral("Key%1UseCount").arg(typeName), 0, SettingStore::Local);
}

void AppSettings::SetUseCountByName(const QString& typeName, int32_t count)
{
    // For the type name Pen the key is KeyPenUseCount, which is also the name announced to
    // subscribers.
    const QString key = QStringLiteral("Key%1UseCount").arg(typeName);
    SetValue<int32_t>(key, count, SettingStore::Local, key);
}

void AppSettings::IncrementUseCountByName(const QString& typeName)
{
    SetUseCountByName(typeName, GetUseCountByName(typeName) + 1);
}

// The local store is tried first. The text is split at its first space, so "Mary Ann Lee" becomes
// "Mary" and "Ann Lee"; a single word sets only the first name. The legacy key is deleted, so a
// later run finds nothing and cannot overwrite names edited since.
void AppSettings::DoDeferredStartupTasks()
{
    const auto legacy = QStringLiteral("Author");
    QString author;
    if (!TryGetValue(legacy, SettingStore::Local, author) && !TryGetValue(legacy, SettingStore::Roaming, author))
        return;
    author = author.trimmed();
    if (author.isEmpty())
        return;
    Delete(legacy);
    const auto space = author.indexOf(QLatin1Char(' '));
    if (space < 0) {
        Set(Keys::UserFirstName, author);
        return;
    }
    Set(Keys::UserFirstName, author.left(space).trimmed());
    Set(Keys::UserLastName, author.mid(space + 1).trimmed());
}

void AppSettings::DoReset()
{
    SetUseRoamingSettings(false);
    {
        std::lock_guard lock(_mutex);
        for (const auto& key : ResetKeys()) {
            _local.erase(MakeKey(key));
            _roaming.erase(MakeKey(key));
        }
        _dirty = true;
        _refreshToken.clear();
    }
    _secrets->Delete(QString::fromLatin1(Keys::CloudRefreshToken.Key));
    // Puts the default back for each erased key that has an observable, so Flush comes after it to
    // save those entries too.
    ReloadObservables();
    Flush();
}

template <typename T>
static std::shared_ptr<T> FindObservable(const std::vector<std::pair<const char*, std::shared_ptr<T>>>& list,
                                         const char* property)
{
    // Compares the characters, not the pointers, so a name from any source matches; an unknown one
    // gives null.
    for (const auto& [name, observable] : list)
        if (qstrcmp(name, property) == 0)
            return observable;
    return nullptr;
}

std::shared_ptr<Shared::Foundation::Observable<AppSettings*, bool>> AppSettings::ObservableBool(const char* property) const
{
    return FindObservable(_bools, property);
}

std::shared_ptr<Shared::Foundation::Observable<AppSettings*, int32_t>> AppSettings::ObservableInt(const char* property) const
{
    return FindObservable(_ints, property);
}

std::shared_ptr<Shared::Foundation::Observable<AppSettings*, QString>> AppSettings::ObservableString(
    const char* property) const
{
    return FindObservable(_strings, property);
}

// The caller holds _mutex. With a delay of 200 ms, changes at 0, 100 and 150 ms lead to one write
// at about 350 ms.
void AppSettings::MarkDirty()
{
    _dirty = true;
    _writeAt = std::chrono::steady_clock::now() + _writeDelay;
    _wake.notify_all();
}

void AppSettings::Flush()
{
    SettingsMap local;
    SettingsMap roaming;
    {
        std::lock_guard lock(_mutex);
        if (!_dirty)
            return;
        // Cleared together with the copying, before the save: a change made during the save sets
        // it again and is written next time. Saving from copies keeps readers from waiting on the
        // disk.
        _dirty = false;
        local = _local;
        roaming = _roaming;
    }
    try {
        SettingsFile::Save(_localPath, local);
        SettingsFile::Save(_roamingPath, roaming);
        std::lock_guard lock(_mutex);
        _retryDelay = FirstRetryDelay;
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to write the settings")).Write();
        // Tried again later, not at once: a full disk or a locked folder
        // does not clear itself in a moment.
        std::lock_guard lock(_mutex);
        // One flag covers both files, so a failure of either has both written again.
        _dirty = true;
        // The later of the two times wins, so a recent change keeps its own delay. Repeated
        // failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds.
        _writeAt = std::max(_writeAt, std::chrono::steady_clock::now() + _retryDelay);
        _retryDelay = std::min(_retryDelay * 2, std::chrono::milliseconds(std::chrono::minutes(1)));
    }
}

// Sleeps until something is dirty, then until the deadline. A stop request ends either wait and
// leaves unsaved changes to the destructor's Flush.
void AppSettings::WriterLoop(std::stop_token stop)
{
    std::unique_lock lock(_mutex);
    while (!stop.stop_requested()) {
        if (!_dirty) {
            _wake.wait(lock, stop, [this] { return _dirty; });
            continue;
        }
        // Each change moves the deadline on; write once the changes pause.
        const auto at = _writeAt;
        // A moved deadline ends this wait early; the check below then finds the new time not yet
        // reached and the loop waits again.
        _wake.wait_until(lock, stop, at, [this, at] { return _writeAt != at; });
        if (stop.stop_requested())
            break;
        // Another thread may have called Flush during the wait, which leaves nothing to write.
        if (!_dirty || std::chrono::steady_clock::now() < _writeAt)
            continue;
        // Flush locks the same mutex, so holding it here would block the thread on itself.
        lock.unlock();
        Flush();
        lock.lock();
    }
}

} // namespace Kestrova::AppData::Settings
