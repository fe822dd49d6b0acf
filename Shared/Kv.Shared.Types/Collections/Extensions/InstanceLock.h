#pragma once

#include <mutex>

namespace Kestrova::Shared::Types::Collections::Extensions {

// A collection's own lock, the one RemoveAny and ExtractAll hold: the same
// re-entrant mutex for every caller that names the same instance.
//
//   std::lock_guard lock(InstanceLock::For(&pending));
//
// Instances share a fixed set of mutexes, so never wait for one instance's
// lock while holding another's.
class InstanceLock
{
public:
    static std::recursive_mutex& For(const void* instance);
};

} // namespace Kestrova::Shared::Types::Collections::Extensions
