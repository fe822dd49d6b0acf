/*
 * Checks and normalises a banner's settings on construction, then lets callers layer text, colours
 * and icons on top. The styling helpers take the configuration by value, set a few optional
 * members and return it, so calls chain and the caller's own object stays as it was. Where two
 * helpers set the same member, the later call wins.
 */
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <QFont>

namespace Kestrova::Services {

using Shared::Types::Color::ColorComponents;

SimpleBannerConfiguration::SimpleBannerConfiguration(QString bannerKey, BannerLifecycle lifecycle,
                                                     std::optional<std::chrono::milliseconds> timeToLive)
    : BannerKey(std::move(bannerKey)), Lifecycle(lifecycle)
{
    // Only a null key is refused; an empty but non-null string passes.
    if (BannerKey.isNull())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("bannerKey"));
    // An enumeration can hold a cast integer such as 2, which is caught here.
    if (lifecycle != BannerLifecycle::Timed && lifecycle != BannerLifecycle::Permanent)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("lifecycle"));
    // A timed banner given no time stays absent here and gets its default in ResolvedTimeToLive; a
    // permanent one given 500 ms stores zero.
    TimeToLive = lifecycle == BannerLifecycle::Timed ? timeToLive : std::optional(std::chrono::milliseconds::zero());
}

SimpleBannerConfiguration::SimpleBannerConfiguration(QString bannerKey, QString text, BannerLifecycle lifecycle,
                                                     std::optional<std::chrono::milliseconds> timeToLive)
    : SimpleBannerConfiguration(std::move(bannerKey), lifecycle, timeToLive)
{
    Text = std::move(text);
}

std::chrono::milliseconds SimpleBannerConfiguration::ResolvedTimeToLive() const
{
    // Lifecycle is a public member and may change after construction, so it is tested again here.
    if (Lifecycle != BannerLifecycle::Timed)
        return std::chrono::milliseconds::zero();
    // Timed with no time gives 2000 ms, with 500 gives 500; an explicit zero is kept, not replaced
    // by the default.
    return TimeToLive.value_or(DefaultTimeToLive);
}

SimpleBannerConfiguration BannerStackExtensions::WithText(SimpleBannerConfiguration configuration, QString text)
{
    configuration.Text = std::move(text);
    return configuration;
}

// Also sets the font weight, which the colour styles do not: one applied afterwards replaces both
// colours but leaves the normal weight.
SimpleBannerConfiguration BannerStackExtensions::WithErrorStyle(SimpleBannerConfiguration configuration)
{
    configuration.BackgroundOverride = ColorComponents(0xFFF5F5DCu);
    configuration.ForegroundOverride = ColorComponents(0xFFFF0000u);
    configuration.FontWeightOverride = QFont::Normal;
    return configuration;
}

SimpleBannerConfiguration BannerStackExtensions::WithLavenderStyle(SimpleBannerConfiguration configuration)
{
    configuration.BackgroundOverride = ColorComponents(0xFFC190FFu);
    configuration.ForegroundOverride = ColorComponents(0xFFFFFFFFu);
    return configuration;
}

SimpleBannerConfiguration BannerStackExtensions::WithInkStyle(SimpleBannerConfiguration configuration)
{
    configuration.BackgroundOverride = ColorComponents(0xFF14234Bu);
    configuration.ForegroundOverride = ColorComponents(0xFFFFFFFFu);
    return configuration;
}

SimpleBannerConfiguration BannerStackExtensions::WithAquaStyle(SimpleBannerConfiguration configuration)
{
    configuration.BackgroundOverride = ColorComponents(0xFF009BE6u);
    configuration.ForegroundOverride = ColorComponents(0xFFFFFFFFu);
    return configuration;
}

// Source, size and margin change together, so a later icon helper leaves nothing of this one
// behind.
SimpleBannerConfiguration BannerStackExtensions::WithWhiteTickIcon(SimpleBannerConfiguration configuration)
{
    configuration.IconSource = WhiteTickIconUrl();
    configuration.IconWidth = 14;
    configuration.IconHeight = 10;
    configuration.IconMargin = QMarginsF(-1, 0, 0, 0);
    return configuration;
}

SimpleBannerConfiguration BannerStackExtensions::WithGreenCircleTickIcon(SimpleBannerConfiguration configuration)
{
    configuration.IconSource = GreenCircleTickIconUrl();
    configuration.IconWidth = 14;
    configuration.IconHeight = 15;
    configuration.IconMargin = QMarginsF(-2, 0, 0, 0);
    return configuration;
}

const QUrl& BannerStackExtensions::WhiteTickIconUrl()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/BannerStack/Icons/TickWhite.svg"));
    return url;
}

const QUrl& BannerStackExtensions::GreenCircleTickIconUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/BannerStack/Icons/TickGreenCircle.svg"));
    return url;
}

} // namespace Kestrova::Services
