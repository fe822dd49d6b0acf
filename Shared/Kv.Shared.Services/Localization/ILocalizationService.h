#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Kestrova::Shared::Services::Localization {

// User-facing texts by resource key, and the user's display language.
// Called from any thread.
class ILocalizationService
{
public:
    virtual ~ILocalizationService() = default;

    // The stored text of key with args formatted in ("{0}", "{1:F2}"); text
    // arguments are first looked up as keys themselves. The key itself when
    // nothing is stored or the result is empty.
    virtual QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) = 0;
    // The same with args inserted as they are; the pattern is formatted even
    // without arguments.
    virtual QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) = 0;
    // The empty code or a supported one; anything else throws ArgumentException.
    virtual void SetLanguageOverride(const QString& languageCode) = 0;
    virtual QString GetLanguageOverride() = 0;
    virtual QStringList GetSupportedLanguageCodes() = 0;
};

} // namespace Kestrova::Shared::Services::Localization
