#include "Kv.Shared.Types/Collections/Extensions/InstanceLock.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Types::Collections::Extensions {

std::recursive_mutex& InstanceLock::For(const void* instance)
{
    static std::array<std::recursive_mutex, 64> locks;
    const auto hash = std::hash<const void*>{}(instance);
    // Objects are aligned, so the low bits say little.
    return locks[((hash >> 4) ^ (hash >> 10)) % locks.size()];
}

} // namespace Kestrova::Shared::Types::Collections::Extensions
