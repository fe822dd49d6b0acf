#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Diagnostics::Logging {

// Ordered by value: a minimum level admits every level at or above it.
enum class SeverityLevel : std::int32_t {
    Verbose = 0,
    Information = 1,
    Warning = 2,
    Error = 3,
    Critical = 4,
};

// "Verbose", "Information", "Warning", "Error", "Critical".
QString SeverityLevelName(SeverityLevel level);

} // namespace Kestrova::Shared::Diagnostics::Logging
