#pragma once

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QString>

#include <chrono>
#include <optional>

namespace Kestrova::Services {

enum class BannerLifecycle { Timed = 0, Permanent = 1 };

// A banner of the window's banner stack: one per key.
struct SimpleBannerConfiguration
{
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // Throws ArgumentException naming "lifecycle" for a value outside the enumeration.
    SimpleBannerConfiguration(QString bannerKey, BannerLifecycle lifecycle,
                              std::optional<std::chrono::milliseconds> timeToLive = std::nullopt)
        : BannerKey(std::move(bannerKey)), Lifecycle(lifecycle), TimeToLive(timeToLive.value_or(DefaultTimeToLive))
    {
        if (lifecycle != BannerLifecycle::Timed && lifecycle != BannerLifecycle::Permanent)
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("Undefined banner lifecycle."),
                                                         QStringLiteral("lifecycle"));
    }

    static constexpr std::chrono::milliseconds DefaultTimeToLive{5000};

    QString BannerKey;
    BannerLifecycle Lifecycle;
    std::chrono::milliseconds TimeToLive;
    QString Text;
    std::optional<ColorComponents> BackgroundOverride;
    std::optional<ColorComponents> ForegroundOverride;
    bool HasTickIcon = false;
    std::optional<ColorComponents> IconForeground;

    bool operator==(const SimpleBannerConfiguration&) const = default;
};

struct BannerStackExtensions
{
    static SimpleBannerConfiguration WithWhiteTickIcon(SimpleBannerConfiguration configuration)
    {
        configuration.HasTickIcon = true;
        configuration.IconForeground = Shared::Types::Color::ColorComponents(0xFFFFFFFFu);
        return configuration;
    }
};

} // namespace Kestrova::Services
