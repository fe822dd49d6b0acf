#pragma once

#include <cstdint>

namespace Kestrova::Services {

// A custom dimension of the reports; the number is the dimension's index
// at the analytics back-end.
enum class AnalyticsDimension : int32_t
{
    DeviceType = 1,
    OsVersion = 5,
    InstallType = 7,
    ApplicationVersion = 11,
    BetaUser = 13,
    ApplicationVersion2 = 14,
    ToolMenuState = 16,
    AnonymousId = 17,
};

} // namespace Kestrova::Services
