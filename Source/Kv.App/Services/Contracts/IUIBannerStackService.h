#pragma once

namespace Kestrova::Services {

// The window's stack of banners. Its owner declares the members; document
// hosts only hand it on.
class IUIBannerStackService
{
public:
    virtual ~IUIBannerStackService() = default;
};

} // namespace Kestrova::Services
