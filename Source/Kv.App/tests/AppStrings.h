#pragma once

#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <memory>

namespace Kestrova::Testing {

// The application's own English texts behind Localizer.
inline void UseAppStrings()
{
    using namespace Shared::Services::Localization;
    static const auto service = [] {
        auto created = std::make_shared<LocalizationService>();
        created->SetLanguageOverride(QStringLiteral("en-US"));
        return created;
    }();
    Localizer::SetService(service);
}

// What Localizer answers before a service is set: the key.
class KeysOnlyStrings final : public Shared::Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override { return key; }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList&) override { return key; }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

// The application's own English texts for one fixture's life; the texts the
// process had before (the keys, when it had none) come back afterwards, so
// no later test reads these.
class ScopedAppStrings
{
public:
    ScopedAppStrings() : _previous(Shared::Services::Localization::Localizer::Service()) { UseAppStrings(); }
    ~ScopedAppStrings()
    {
        Shared::Services::Localization::Localizer::SetService(_previous ? _previous
                                                                        : std::make_shared<KeysOnlyStrings>());
    }
    ScopedAppStrings(const ScopedAppStrings&) = delete;
    ScopedAppStrings& operator=(const ScopedAppStrings&) = delete;

private:
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> _previous;
};

} // namespace Kestrova::Testing
