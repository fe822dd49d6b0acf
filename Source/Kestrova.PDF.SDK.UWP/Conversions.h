#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kestrova::Sdk::Conversions {

// Wide text argument: a null QString is the missing text (0), an empty one
// passes a buffer holding only the terminator.
inline const char16_t* Wide(const QString& text) noexcept
{
    return text.isNull() ? nullptr : reinterpret_cast<const char16_t*>(text.utf16());
}

// Narrow text argument, UTF-8 as the engine's header says; the QByteArray
// lives for the full expression that uses it.
inline QByteArray Narrow(const QString& text)
{
    return text.isNull() ? QByteArray() : text.toUtf8();
}
inline const char* NarrowPtr(const QByteArray& bytes) noexcept
{
    return bytes.isNull() ? nullptr : bytes.constData();
}

// Wide text result in two calls: the length first, then the copy. A failed
// first call gives the empty text, never a missing one.
template <typename Call>
QString ReadText(Call&& call)
{
    const int n = call(static_cast<char16_t*>(nullptr), 0);
    if (n <= 0)
        return QStringLiteral("");
    QString text(n, Qt::Uninitialized);
    const int copied = call(reinterpret_cast<char16_t*>(text.data()), n);
    text.truncate(std::clamp(copied, 0, n));
    return text;
}

// Byte result of the narrow getters in two calls: the byte count first,
// then a buffer of exactly that size.
template <typename Call>
QByteArray ReadBytes(Call&& call)
{
    const int n = call(static_cast<char*>(nullptr), 0);
    if (n <= 0)
        return QByteArray("");
    QByteArray bytes(n, '\0');
    const int copied = call(bytes.data(), n);
    bytes.truncate(std::clamp(copied, 0, n));
    return bytes;
}

// Byte sizes cross the interface as 32-bit integers: data of 2 GiB or more
// is refused rather than wrapped.
int32_t ByteSize(qsizetype size, const char* parameter);

} // namespace Kestrova::Sdk::Conversions
