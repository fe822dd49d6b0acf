#pragma once

#include "Kv.Shared.Services/Localization/ILocalizationService.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <mutex>

namespace Kestrova::Shared::Services::Localization {

// Texts from per-language JSON objects ("key": "text") at
// <root>/<language>/Resources.json, usually inside a Qt resource. The
// languages are the folders present there, English ("en-US") first; it is
// also where a key missing in the current language is looked up.
// The current language is the override when one is set, else the default
// QLocale's. Setting the override also sets the default QLocale, so numbers
// and dates follow the chosen language.
class LocalizationService final : public ILocalizationService
{
public:
    static constexpr const char* DefaultLanguage = "en-US";

    explicit LocalizationService(QString resourceRoot = QStringLiteral(":/Strings"));

    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override;
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override;
    void SetLanguageOverride(const QString& languageCode) override;
    QString GetLanguageOverride() override;
    QStringList GetSupportedLanguageCodes() override;

private:
    using Table = QHash<QString, QString>;

    QString Lookup(const QString& key);
    QString CurrentLanguage() const;
    const Table& TableOf(const QString& language);

    const QString _resourceRoot;
    const QStringList _languages;
    std::mutex _mutex;
    QString _override;
    QHash<QString, Table> _tables;
};

} // namespace Kestrova::Shared::Services::Localization
