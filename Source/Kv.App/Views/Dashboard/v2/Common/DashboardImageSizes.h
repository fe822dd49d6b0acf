#pragma once

namespace Kestrova::Views::Dashboard::v2::Common {

// The thumbnail sizes of the dashboard, in device-independent pixels.
class DashboardImageSizes
{
public:
    static constexpr int GridImageWidth = 80;
    static constexpr int GridImageHeight = 106;
    static constexpr int ListImageWidth = 31;
    static constexpr int ListImageHeight = 36;
    static constexpr int DetailsImageWidth = 177;
    static constexpr int DetailsImageHeight = 236;
};

} // namespace Kestrova::Views::Dashboard::v2::Common
