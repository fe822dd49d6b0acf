#pragma once

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include <type_traits>

namespace Kestrova::Views::Parts::Settings {

// Stores a page's setting so that both kinds of reader see it: the store's
// own notification under the setting's name, then the observable setting of
// that name, when the store keeps one (its write finds the value already
// stored and announces nothing more).
template <typename T, typename V>
void StoreSetting(AppData::Settings::AppSettings& settings, const AppData::Settings::SettingKey<T>& key, const V& value)
{
    settings.Set(key, static_cast<T>(value));
    if constexpr (std::is_same_v<T, bool>) {
        if (const auto observable = settings.ObservableBool(key.Property))
            observable->UpdateValue(static_cast<T>(value));
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (const auto observable = settings.ObservableInt(key.Property))
            observable->UpdateValue(static_cast<T>(value));
    } else if constexpr (std::is_same_v<T, QString>) {
        if (const auto observable = settings.ObservableString(key.Property))
            observable->UpdateValue(static_cast<T>(value));
    }
}

// The observable setting's value when the store keeps one, else the stored value.
template <typename T>
T ReadSetting(AppData::Settings::AppSettings& settings, const AppData::Settings::SettingKey<T>& key)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (const auto observable = settings.ObservableBool(key.Property))
            return observable->Value();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (const auto observable = settings.ObservableInt(key.Property))
            return observable->Value();
    }
    return settings.Get(key);
}

} // namespace Kestrova::Views::Parts::Settings
