#pragma once

#include <mutex>

namespace Kestrova::Shared::Diagnostics::Logging {

// Takes a mutex that every log write enters for a few instructions: it
// tries for a short while before it sleeps, so writers on many threads that
// meet there rarely wait in the kernel for a wake-up. Pair it with
// std::adopt_lock.
inline void LockShortly(std::mutex& mutex)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        if (mutex.try_lock())
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    mutex.lock();
}

} // namespace Kestrova::Shared::Diagnostics::Logging
