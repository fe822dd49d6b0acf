#pragma once

#include <cstdint>

namespace Kestrova::Views::Dashboard::v2::Tags {

// The five fixed filter chips of the dashboard, then the user's own tags.
enum class TagType : std::int32_t
{
    All = 0,
    Device = 1,
    Cloud = 2,
    SharedByMe = 3,
    SharedWithMe = 4,
    Custom = 5,
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
