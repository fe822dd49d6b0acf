#pragma once

#include <QString>

namespace Kestrova::Services {

// The window's stack of banners. Its owner declares the other members.
class IUIBannerStackService
{
public:
    virtual ~IUIBannerStackService() = default;

    // Starts removing the banner shown under the key; nothing when none is.
    virtual void StartBannerRemovalByKey(const QString& key) = 0;
};

} // namespace Kestrova::Services
