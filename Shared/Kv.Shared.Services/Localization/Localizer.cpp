/*
 * Forwards static calls to one shared localization service, kept behind a mutex. Each call first
 * takes its own reference through Service and then works without the lock, so a slow look-up
 * blocks no one here and a service replaced meanwhile lives until the call ends.
 */
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <mutex>

namespace Kestrova::Shared::Services::Localization {

namespace {

std::mutex& ServiceMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A function-local static is built on first use, so static initializers in other translation units
// can call in safely in any order. Access it only while holding ServiceMutex.
std::shared_ptr<ILocalizationService>& StoredService()
{
    static std::shared_ptr<ILocalizationService> service;
    return service;
}

} // namespace

void Localizer::SetService(std::shared_ptr<ILocalizationService> localization)
{
    if (!localization)
        throw Diagnostics::ArgumentNullException(QStringLiteral("localization"));
    const std::lock_guard lock(ServiceMutex());
    StoredService() = std::move(localization);
}

std::shared_ptr<ILocalizationService> Localizer::Service()
{
    const std::lock_guard lock(ServiceMutex());
    return StoredService();
}

QString Localizer::LocalizeByKeyOrDefault(const QString& key, const QVariantList& args)
{
    const auto service = Service();
    return service ? service->LocalizeByKeyOrDefault(key, args) : key;
}

QString Localizer::LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args)
{
    const auto service = Service();
    return service ? service->LocalizeByKeyOrDefaultRaw(key, args) : key;
}

void Localizer::SetLanguageOverride(const QString& languageCode)
{
    // Unlike the look-ups, this has no harmless default: without a service the chosen language
    // would be lost silently.
    const auto service = Service();
    if (!service)
        throw Diagnostics::InvalidOperationException(QStringLiteral("No localization service is set."));
    service->SetLanguageOverride(languageCode);
}

QString Localizer::GetLanguageOverride()
{
    const auto service = Service();
    return service ? service->GetLanguageOverride() : QString();
}

QStringList Localizer::GetSupportedLanguageCodes()
{
    const auto service = Service();
    return service ? service->GetSupportedLanguageCodes() : QStringList();
}

} // namespace Kestrova::Shared::Services::Localization
