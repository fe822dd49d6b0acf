#pragma once

namespace Kestrova::Shared::Types {

// Something whose release is observable and may be asked for explicitly.
// Implementations also release in their destructor when not yet disposed.
class IDisposable
{
public:
    virtual ~IDisposable() = default;

    virtual void Dispose() = 0;
};

} // namespace Kestrova::Shared::Types
