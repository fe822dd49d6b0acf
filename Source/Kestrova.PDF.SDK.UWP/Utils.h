#pragma once

#include <QString>
#include <QStringConverter>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Kestrova {

// Platform facts of the engine build and the text and memory operations the
// conversions stand on. The engine's wide character is char16_t (UTF-16 in
// the host's byte order, little-endian here), not the platform's 32-bit
// wchar_t.
class Utils
{
public:
    static_assert(std::endian::native == std::endian::little, "the engine's wide text is UTF-16 little-endian");

    static constexpr int32_t WCharSize() noexcept { return 2; }
    static constexpr bool IsWinPlatform() noexcept { return false; }
    static constexpr bool Is64BitProcess() noexcept { return sizeof(void*) == 8; }
    // UTF-16 little-endian, without a byte-order mark.
    static constexpr QStringConverter::Encoding GetEncoding() noexcept { return QStringConverter::Utf16LE; }

    // The wide text argument for str: its code units and a terminator, 2 x
    // length + 2 bytes; null for the missing (null) text.
    static std::unique_ptr<char16_t[]> StringToPtr(const QString& str);
    // Turns buf_sz from characters into bytes, in place, and makes a buffer
    // of that many bytes (no room for a terminator).
    static std::unique_ptr<std::byte[]> CreateStringBuffer(int32_t& buf_sz);
    // Decodes exactly buf_sz bytes at ptr: a terminator inside the span stays
    // in the text.
    static QString PtrToString(const void* ptr, int32_t buf_sz);

    static int32_t PtrReadInt(const void* ptr) noexcept;
    static void PtrWriteInt(void* ptr, int32_t value) noexcept;
    static double PtrReadDouble(const void* ptr) noexcept;
    static void PtrWriteDouble(void* ptr, double value) noexcept;
};

} // namespace Kestrova
