#pragma once

#include <QList>
#include <QMetaEnum>
#include <QString>

#include <algorithm>
#include <optional>
#include <type_traits>

namespace Kestrova::Shared::Canvas::Extensions {

// What a member shows the user: its name and, where space is short, its
// short name (empty when it has none).
struct DisplayAttribute
{
    QString Name;
    QString ShortName;
};

// Specialised for an enumeration whose members carry display attributes:
// Of answers a member's attribute, none for a member without one.
template <typename E>
struct EnumDisplayAttributes
{
    static std::optional<DisplayAttribute> Of(E) { return std::nullopt; }
};

// Listing, flag splitting and display names of enumerations registered
// with Qt's meta-object system (Q_ENUM_NS or Q_FLAG_NS).
class EnumerationExtensions
{
public:
    // Every member, in ascending order of its unsigned value.
    template <typename E>
    static QList<E> GetValues()
    {
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        QList<E> values;
        values.reserve(meta.keyCount());
        for (int i = 0; i < meta.keyCount(); ++i)
            values.append(static_cast<E>(meta.value(i)));
        std::stable_sort(values.begin(), values.end(), [](E a, E b) { return Unsigned(a) < Unsigned(b); });
        return values;
    }

    // The members whose every bit input has; a member of value 0 always.
    template <typename E>
    static QList<E> GetFlags(E input)
    {
        QList<E> flags;
        for (const E member : GetValues<E>()) {
            if ((Unsigned(input) & Unsigned(member)) == Unsigned(member))
                flags.append(member);
        }
        return flags;
    }

    // The display attribute's name, else the member's own name.
    template <typename E>
    static QString GetDisplayName(E value)
    {
        if (const auto attribute = EnumDisplayAttributes<E>::Of(value))
            return attribute->Name;
        return NameOf(value);
    }

    // The display attribute's short name (empty when it gives none), else
    // the member's own name.
    template <typename E>
    static QString GetShortDisplayName(E value)
    {
        if (const auto attribute = EnumDisplayAttributes<E>::Of(value))
            return attribute->ShortName;
        return NameOf(value);
    }

private:
    template <typename E>
    static auto Unsigned(E value)
    {
        return static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(value);
    }

    // A value that is no member reads as its number.
    template <typename E>
    static QString NameOf(E value)
    {
        const int number = static_cast<int>(value);
        if (const char* key = QMetaEnum::fromType<E>().valueToKey(number))
            return QString::fromLatin1(key);
        return QString::number(number);
    }
};

} // namespace Kestrova::Shared::Canvas::Extensions
