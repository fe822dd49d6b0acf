#pragma once

#include "Kv.Shared.Services/Localization/ILocalizationService.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <concepts>
#include <memory>

namespace Kestrova::Shared::Services::Localization {

// The process-wide front of the one localization service, for code that the
// container does not build (static tables, converters). Start-up calls
// SetService before any view exists; until then a look-up yields the key.
//
//   Localizer::Localize("Ok");
//   Localizer::LocalizeUsing("PageOfPages", 3, 10);
class Localizer
{
public:
    // Throws ArgumentNullException ("localization") for a null service and
    // keeps the one already set.
    static void SetService(std::shared_ptr<ILocalizationService> localization);
    static std::shared_ptr<ILocalizationService> Service();

    static QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args);
    static QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args);
    template <typename... Args>
        requires(sizeof...(Args) > 0)
    static QString LocalizeByKeyOrDefault(const QString& key, const Args&... args)
    {
        return LocalizeByKeyOrDefault(key, QVariantList{ToVariant(args)...});
    }
    template <typename... Args>
        requires(sizeof...(Args) > 0)
    static QString LocalizeByKeyOrDefaultRaw(const QString& key, const Args&... args)
    {
        return LocalizeByKeyOrDefaultRaw(key, QVariantList{ToVariant(args)...});
    }

    static QString LocalizeByKeyOrDefault(const QString& key) { return LocalizeByKeyOrDefault(key, QVariantList{}); }
    static QString Localize(const QString& key) { return LocalizeByKeyOrDefault(key, QVariantList{}); }
    template <typename... Args>
    static QString LocalizeUsing(const QString& key, const Args&... args)
    {
        return LocalizeByKeyOrDefault(key, QVariantList{ToVariant(args)...});
    }
    template <typename... Args>
    static QString LocalizeUsingRaw(const QString& key, const Args&... args)
    {
        return LocalizeByKeyOrDefaultRaw(key, QVariantList{ToVariant(args)...});
    }

    // Throws InvalidOperationException before SetService.
    static void SetLanguageOverride(const QString& languageCode);
    // Empty before SetService.
    static QString GetLanguageOverride();
    static QStringList GetSupportedLanguageCodes();

private:
    template <typename T>
    static QVariant ToVariant(const T& value)
    {
        if constexpr (std::same_as<T, QVariant>)
            return value;
        else if constexpr (std::convertible_to<const T&, QString>)
            return QVariant(QString(value));
        else
            return QVariant::fromValue(value);
    }
};

} // namespace Kestrova::Shared::Services::Localization
