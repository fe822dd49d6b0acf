#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QMarginsF>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace Kestrova::Services {

class IBannerStackViewable;
class IUIBannerStackService;
class IUIThreadService;

enum class BannerLifecycle { Timed = 0, Permanent = 1 };

// What a simple banner shows. An absent member leaves an updated banner's
// value as it was; only IsClearIcon removes something.
struct SimpleBannerConfiguration
{
    using ColorComponents = Shared::Types::Color::ColorComponents;

    static constexpr std::chrono::milliseconds DefaultTimeToLive{2000};

    // Throws ArgumentNullException ("bannerKey") for a null key and
    // ArgumentOutOfRangeException ("lifecycle") outside the enumeration. A
    // permanent banner keeps a zero time to live, whatever was passed.
    SimpleBannerConfiguration(QString bannerKey, BannerLifecycle lifecycle,
                              std::optional<std::chrono::milliseconds> timeToLive = std::nullopt);
    SimpleBannerConfiguration(QString bannerKey, QString text, BannerLifecycle lifecycle,
                              std::optional<std::chrono::milliseconds> timeToLive = std::nullopt);

    // The time the banner lives: zero (never leaves) unless timed.
    std::chrono::milliseconds ResolvedTimeToLive() const;

    QString BannerKey;
    BannerLifecycle Lifecycle;
    std::optional<std::chrono::milliseconds> TimeToLive;
    std::optional<QString> Text;
    std::optional<bool> IsShowSpinner;
    std::optional<QUrl> IconSource;
    std::optional<double> IconWidth;
    std::optional<double> IconHeight;
    std::optional<QMarginsF> IconMargin;
    std::optional<ColorComponents> BackgroundOverride;
    std::optional<ColorComponents> ForegroundOverride;
    // A QFont::Weight value.
    std::optional<int> FontWeightOverride;
    bool IsClearIcon = false;

    bool operator==(const SimpleBannerConfiguration&) const = default;
};

// Fluent styles and icons; the styles leave the icon alone and the icons the
// colours, so they combine.
struct BannerStackExtensions
{
    static SimpleBannerConfiguration WithText(SimpleBannerConfiguration configuration, QString text);
    static SimpleBannerConfiguration WithErrorStyle(SimpleBannerConfiguration configuration);
    static SimpleBannerConfiguration WithLavenderStyle(SimpleBannerConfiguration configuration);
    static SimpleBannerConfiguration WithInkStyle(SimpleBannerConfiguration configuration);
    static SimpleBannerConfiguration WithAquaStyle(SimpleBannerConfiguration configuration);
    static SimpleBannerConfiguration WithWhiteTickIcon(SimpleBannerConfiguration configuration);
    static SimpleBannerConfiguration WithGreenCircleTickIcon(SimpleBannerConfiguration configuration);

    static const QUrl& WhiteTickIconUrl();
    static const QUrl& GreenCircleTickIconUrl();
};

} // namespace Kestrova::Services
