#pragma once

#include <cstdint>

namespace Kestrova::Shared::Diagnostics::Logging {

// Gives a window scope's logger the id of its window.
class ILoggerWindowContext
{
public:
    virtual ~ILoggerWindowContext() = default;

    virtual void SetWindowContext(std::int32_t windowId) = 0;
};

} // namespace Kestrova::Shared::Diagnostics::Logging
