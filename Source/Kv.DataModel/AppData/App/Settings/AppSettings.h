#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/App/Settings/ISecretStore.h"
#include "Kv.DataModel/AppData/App/Settings/SettingsFile.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Kestrova::AppData::Settings {

// The typed settings store: a local and a roaming map, each kept in its own
// settings.json. Reads take only a value of the requested type; writes reach
// the disk about 200 ms after the last change, at once on Flush, on reset and
// when the store goes away.
class AppSettings
{
public:
    // Without a secret store secrets last for this run only.
    AppSettings(QString localPath, QString roamingPath, std::shared_ptr<ISecretStore> secrets = nullptr,
                std::chrono::milliseconds writeDelay = std::chrono::milliseconds(200));
    ~AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    // The store over the application's local and roaming data folders, with
    // secrets in the desktop keyring.
    static std::unique_ptr<AppSettings> CreateDefault();

    static QString MakeKey(const QString& key) { return QStringLiteral("KestrovaPDF") + key; }

    bool HasValue(const QString& key, SettingStore store) const;

    // A store that cannot be read is logged and the key counts as missing.
    template <typename T>
    bool TryGetValue(const QString& key, SettingStore store, T& value) const
    {
        std::exception_ptr failure;
        bool found = false;
        {
            std::lock_guard lock(_mutex);
            found = TryGetLocked(MakeKey(key), store, value, &failure);
        }
        // Outside the lock: a log sink may read a setting itself.
        if (failure)
            LogReadFailure(MakeKey(key), failure);
        return found;
    }

    // The stored value; a missing or wrong-typed one is replaced by the default.
    template <typename T>
    T GetValue(const QString& key, const T& defaultValue, SettingStore store)
    {
        T value{};
        if (TryGetValue(key, store, value))
            return value;
        SetValue(key, defaultValue, store, QStringLiteral("GetValue"));
        return defaultValue;
    }

    // Reads the stored type and converts it; never writes.
    template <typename TStored, typename T>
    T GetValue(const QString& key, const T& defaultValue, const std::function<T(const TStored&)>& converter,
               SettingStore store) const
    {
        TStored stored{};
        if (!TryGetValue(key, store, stored))
            return defaultValue;
        return converter(stored);
    }

    // An equal value writes and announces nothing; a null propertyName
    // writes without announcing. An old value that cannot be read is logged
    // and the new one is still written.
    template <typename T>
    void SetValue(const QString& key, const T& newValue, SettingStore store, const QString& propertyName)
    {
        SetBoxed(key, SettingValue(newValue), store, propertyName);
    }

    void SetBoxed(const QString& key, const SettingValue& newValue, SettingStore store, const QString& propertyName);

    // Removes the key from both maps.
    void Delete(const QString& key);

    template <typename T>
    T Get(const SettingKey<T>& setting)
    {
        return GetValue<T>(QString::fromLatin1(setting.Key), setting.Default, setting.Store);
    }
    template <typename T>
    void Set(const SettingKey<T>& setting, const T& value)
    {
        SetValue<T>(QString::fromLatin1(setting.Key), value, setting.Store, QString::fromLatin1(setting.Property));
    }

    bool UseRoamingSettings();
    void SetUseRoamingSettings(bool value);

    // Created once: true while the application has launched at most once.
    bool UsePartialSelection();
    QUuid ApplicationId();
    // Unprefixed in the roaming map; an old prefixed value moves there once.
    QString AnonymousUserId();
    // The stored text as a four-part version; a missing one is not written.
    QString VersionLastUsed() const;
    // As VersionLastUsed; none when missing or not a version.
    std::optional<QString> MandatoryUpdateSkipVersion() const;
    void SetMandatoryUpdateSkipVersion(const QString& version);
    // The cloud environment: always the production one, and a write changes
    // nothing. Its readers ask on every use, never keeping the value.
    QString CloudEnvironment() const { return QStringLiteral("prod-prod"); }
    void SetCloudEnvironment(const QString&) {}
    // Now at the first read, so every earlier release note counts as seen.
    QDateTime LatestSeenReleaseNoteDate();
    void SetLatestSeenReleaseNoteDate(const QDateTime& date);
    std::optional<int32_t> UtilityFeaturesDisplayLocation();
    // No value is refused (InvalidOperationException) and stores nothing.
    void SetUtilityFeaturesDisplayLocation(std::optional<int32_t> location);
    QString CloudUsername();
    void SetCloudUsernameOverride(std::optional<QString> username);
    QString CurrentAuthor();

    // Kept in the secret store; the settings file holds only a marker. An
    // older plain value in the file moves to the secret store when loaded.
    QString CloudRefreshToken() const;
    void SetCloudRefreshToken(const QString& token);

    // A secret setting (Secret true) from the secret store; empty when none
    // is kept. Never logged.
    QString GetSecret(const SettingKey<QString>& setting) const;
    void SetSecret(const SettingKey<QString>& setting, const QString& value);

    int32_t GetUseCountByName(const QString& typeName);
    void SetUseCountByName(const QString& typeName, int32_t count);
    void IncrementUseCountByName(const QString& typeName);

    // Moves the legacy "Author" text into the first and last names.
    void DoDeferredStartupTasks();

    // Roaming off, then every key of the reset list gone from both maps;
    // written to disk at once.
    void DoReset();

    // The observable settings, created in the constructor in table order.
    std::shared_ptr<Shared::Foundation::Observable<AppSettings*, bool>> ObservableBool(const char* property) const;
    std::shared_ptr<Shared::Foundation::Observable<AppSettings*, int32_t>> ObservableInt(const char* property) const;
    std::shared_ptr<Shared::Foundation::Observable<AppSettings*, QString>> ObservableString(const char* property) const;

    // An observable copy of one setting: updating it writes the setting and
    // announces the setting's name; writing the setting, resetting the store
    // or switching the roaming store updates it.
    template <typename T>
    std::shared_ptr<Shared::Foundation::Observable<AppSettings*, T>> CreateObservable(const QString& key,
                                                                                     const T& defaultValue,
                                                                                     SettingStore store,
                                                                                     const QString& propertyName)
    {
        auto observable = std::make_shared<Shared::Foundation::Observable<AppSettings*, T>>(
            this, GetValue<T>(key, defaultValue, store));
        _connections.push_back(observable->Changed.Subscribe([this, key, store, propertyName](AppSettings*, const auto& e) {
            SetValue<T>(key, e.NewValue(), store, propertyName);
        }));
        const std::weak_ptr<Shared::Foundation::Observable<AppSettings*, T>> copy = observable;
        _links.push_back(ObservableLink{
            MakeKey(key),
            [copy](const SettingValue& value) {
                const auto held = copy.lock();
                if (const auto* typed = std::get_if<T>(&value); held && typed)
                    held->UpdateValue(*typed);
            },
            [this, copy, key, defaultValue, store] {
                if (const auto held = copy.lock())
                    held->UpdateValue(GetValue<T>(key, defaultValue, store));
            }});
        return observable;
    }

    // Writes both files now when anything changed.
    void Flush();

    Shared::Types::Framework::Event<QString> PropertyChanged;

protected:
    // The entry under fullKey in map, or null. Throws when the store cannot
    // be read.
    virtual const SettingValue* FindEntry(const SettingsMap& map, const QString& fullKey) const;

private:
    struct ObservableLink
    {
        QString FullKey;
        std::function<void(const SettingValue&)> Apply;
        std::function<void()> Reload;
    };

    // Brings every observable copy to what the store now holds.
    void ReloadObservables();
    void LoadRefreshToken();
    void AddObservable(const SettingKey<bool>& setting);
    void AddObservable(const SettingKey<int32_t>& setting);
    void AddObservable(const SettingKey<QString>& setting);
    SettingsMap& Choose(SettingStore store);
    const SettingsMap& Choose(SettingStore store) const;
    bool UseRoamingLocked() const;
    void MarkDirty();
    void WriterLoop(std::stop_token stop);

    static void LogReadFailure(const QString& fullKey, const std::exception_ptr& failure);

    // A failed read leaves its error in failure (when given) and counts as
    // missing.
    template <typename T>
    bool TryGetLocked(const QString& fullKey, SettingStore store, T& value, std::exception_ptr* failure = nullptr) const
    {
        const SettingValue* entry = nullptr;
        try {
            entry = FindEntry(Choose(store), fullKey);
        } catch (...) {
            if (failure)
                *failure = std::current_exception();
        }
        if (entry) {
            if (const auto* typed = std::get_if<T>(entry)) {
                value = *typed;
                return true;
            }
            if constexpr (requires { typename T::value_type; value = std::nullopt; }) {
                // An empty entry is how an absent optional is stored.
                if (std::holds_alternative<EmptySetting>(*entry)) {
                    value = std::nullopt;
                    return true;
                }
            }
        }
        value = T{};
        return false;
    }

    const QString _localPath;
    const QString _roamingPath;
    const std::chrono::milliseconds _writeDelay;
    mutable std::mutex _mutex;
    SettingsMap _local;
    SettingsMap _roaming;
    bool _dirty = false;
    std::chrono::steady_clock::time_point _writeAt;
    // How long a failed write waits before it is tried again: a second,
    // doubled by each failure up to a minute, a second again after a success.
    static constexpr std::chrono::milliseconds FirstRetryDelay{1000};
    std::chrono::milliseconds _retryDelay{FirstRetryDelay};
    std::condition_variable_any _wake;
    std::optional<QString> _cloudUsernameOverride;
    std::shared_ptr<ISecretStore> _secrets;
    QString _refreshToken;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    // Made in the constructor, read only afterwards.
    std::vector<ObservableLink> _links;
    std::vector<std::pair<const char*, std::shared_ptr<Shared::Foundation::Observable<AppSettings*, bool>>>> _bools;
    std::vector<std::pair<const char*, std::shared_ptr<Shared::Foundation::Observable<AppSettings*, int32_t>>>> _ints;
    std::vector<std::pair<const char*, std::shared_ptr<Shared::Foundation::Observable<AppSettings*, QString>>>> _strings;
    std::jthread _writer;
};

} // namespace Kestrova::AppData::Settings
