#pragma once

#include "Kv.App/Converters/IValueConverter.h"
#include "Kv.Shared.Canvas/Extensions/EnumerationExtensions.h"

#include <QHash>
#include <QString>

#include <functional>

namespace Kestrova::Converters {

// An enumeration value's localized name under "{/language/}{Type}{Member}
// {suffix}"; without a text there, its display name (or short display name).
// Types with display attributes register them with RegisterType<E>().
class EnumToDisplayNameConverter : public IValueConverter
{
public:
    explicit EnumToDisplayNameConverter(bool shortName = false) : _short(shortName) {}

    // The binding's language; blank for none.
    QString Language;

    template <typename E>
    static void RegisterType()
    {
        Names().insert(QMetaType::fromType<E>().id(), [](const QVariant& value, bool shortName) {
            const E member = value.value<E>();
            return shortName ? Shared::Canvas::Extensions::EnumerationExtensions::GetShortDisplayName(member)
                             : Shared::Canvas::Extensions::EnumerationExtensions::GetDisplayName(member);
        });
    }

    // InvalidCastException for a value that is no enumeration.
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QString(); }

private:
    using NameOf = std::function<QString(const QVariant&, bool)>;
    static QHash<int, NameOf>& Names();
    bool _short;
};

class EnumToShortDisplayNameConverter : public EnumToDisplayNameConverter
{
public:
    EnumToShortDisplayNameConverter() : EnumToDisplayNameConverter(true) {}
};

} // namespace Kestrova::Converters
