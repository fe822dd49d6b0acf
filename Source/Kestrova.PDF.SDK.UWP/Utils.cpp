#include "Kestrova.PDF.SDK.UWP/Utils.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Kestrova {

using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;

std::unique_ptr<char16_t[]> Utils::StringToPtr(const QString& str)
{
    if (str.isNull())
        return nullptr;
    const auto length = static_cast<std::size_t>(str.size());
    auto buffer = std::make_unique<char16_t[]>(length + 1);
    std::copy_n(reinterpret_cast<const char16_t*>(str.utf16()), length, buffer.get());
    buffer[length] = u'\0';
    return buffer;
}

std::unique_ptr<std::byte[]> Utils::CreateStringBuffer(int32_t& buf_sz)
{
    // A length from the engine: negative or past the 32-bit byte count is
    // refused rather than wrapped.
    if (buf_sz < 0 || buf_sz > std::numeric_limits<int32_t>::max() / WCharSize())
        throw ArgumentOutOfRangeException(QStringLiteral("buf_sz"), QVariant::fromValue(buf_sz),
                                          QStringLiteral("The buffer must hold 0 to 1073741823 characters."));
    buf_sz *= WCharSize();
    return std::make_unique<std::byte[]>(static_cast<std::size_t>(buf_sz));
}

QString Utils::PtrToString(const void* ptr, int32_t buf_sz)
{
    if (!ptr || buf_sz <= 0)
        return QStringLiteral("");
    QStringDecoder decode(GetEncoding(), QStringDecoder::Flag::Stateless);
    return decode(QByteArrayView(static_cast<const char*>(ptr), buf_sz));
}

int32_t Utils::PtrReadInt(const void* ptr) noexcept
{
    int32_t value;
    std::memcpy(&value, ptr, sizeof value);
    return value;
}

void Utils::PtrWriteInt(void* ptr, int32_t value) noexcept { std::memcpy(ptr, &value, sizeof value); }

double Utils::PtrReadDouble(const void* ptr) noexcept
{
    double value;
    std::memcpy(&value, ptr, sizeof value);
    return value;
}

void Utils::PtrWriteDouble(void* ptr, double value) noexcept { std::memcpy(ptr, &value, sizeof value); }

} // namespace Kestrova
