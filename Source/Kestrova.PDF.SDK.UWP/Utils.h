#pragma once

#include <cstdint>

namespace Kestrova {

// Platform facts of the engine build: its wide character is char16_t
// (UTF-16), not the platform's 32-bit wchar_t.
class Utils
{
public:
    static constexpr int32_t WCharSize() noexcept { return 2; }
    static constexpr bool IsWinPlatform() noexcept { return false; }
    static constexpr bool Is64BitProcess() noexcept { return sizeof(void*) == 8; }
};

} // namespace Kestrova
