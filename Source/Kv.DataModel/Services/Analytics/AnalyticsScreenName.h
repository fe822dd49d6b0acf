#pragma once

namespace Kestrova::Services {

// Screen names reported to analytics.
struct AnalyticsScreenName
{
    static constexpr const char* SettingsOverlay = "Settings";
    static constexpr const char* InAppRatingStoreRating = "InAppRatingStoreRating";
    static constexpr const char* InAppRatingCustomFeedback = "InAppRatingCustomFeedback";
};

} // namespace Kestrova::Services
