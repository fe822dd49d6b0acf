#pragma once

#include <QMetaEnum>
#include <QVariant>

#include <optional>

namespace Kestrova::Views::Toolbar::Edit {

// An editor command's parameter read as a member of an enumeration: the
// member's exact name or its number as text. Numbers that name no member
// are refused, so that no undefined value reaches a tool.
struct EnumParameter
{
    template <typename E>
    static std::optional<E> Parse(const QVariant& parameter)
    {
        const QMetaEnum members = QMetaEnum::fromType<E>();
        const QString text = parameter.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        bool ok = false;
        int value = text.toInt(&ok);
        if (!ok) {
            const QByteArray name = text.toLatin1();
            value = members.keyToValue(name.constData(), &ok);
        }
        if (!ok || !members.valueToKey(value))
            return std::nullopt;
        return static_cast<E>(value);
    }
};

} // namespace Kestrova::Views::Toolbar::Edit
