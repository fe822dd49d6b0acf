/*
 * Builds a localizer key from an enumeration value held in a variant and returns the text found
 * for it. Type and member names come from Qt's meta-object, so an enumeration not registered with
 * it is keyed by its number.
 */
#include "Kv.App/Converters/EnumLocalizeConverter.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QMetaObject>

namespace Kestrova::Converters {

QVariant EnumLocalizeConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    const QMetaType type = value.metaType();
    if (!type.isValid() || !(type.flags() & QMetaType::IsEnumeration))
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("EnumLocalizeConverter takes an enumeration value."));
    QString typeName = QString::fromLatin1(type.name());
    typeName = typeName.mid(typeName.lastIndexOf(u':') + 1);
    const qlonglong number = value.toLongLong();
    // The number stands unless a name is found below; valueToKey gives null for a value without a
    // member.
    QString valueName = QString::number(number);
    if (const QMetaObject* scope = type.metaObject()) {
        const int index = scope->indexOfEnumerator(typeName.toLatin1().constData());
        if (index >= 0) {
            const QMetaEnum metaEnum = scope->enumerator(index);
            if (const char* name = metaEnum.valueToKey(static_cast<int>(number)))
                valueName = QString::fromLatin1(name);
        }
    }
    const QString text = parameter.metaType() == QMetaType::fromType<QString>() ? parameter.toString() : QString();
    return LocalizeKey(typeName, valueName, text);
}

// Always throws. Run in the converter registry catches this, logs it and answers the empty string
// from Neutral().
QVariant EnumLocalizeConverter::ConvertBack(const QVariant&, const QVariant&) const
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("EnumLocalizeConverter does not support two-way binding."));
}

} // namespace Kestrova::Converters
