#pragma once

#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"

#include <QString>

namespace Kestrova::Services {

// The window's stack of banners. Its owner declares the other members.
class IUIBannerStackService
{
public:
    virtual ~IUIBannerStackService() = default;

    // Shows the banner, replacing the one shown under the same key.
    virtual void AddOrUpdateBanner(const SimpleBannerConfiguration& configuration) = 0;

    // Starts removing the banner shown under the key; nothing when none is.
    virtual void StartBannerRemovalByKey(const QString& key) = 0;
};

} // namespace Kestrova::Services
