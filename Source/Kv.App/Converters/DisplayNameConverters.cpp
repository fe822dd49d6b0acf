/*
 * Names an enumeration value by trying three sources in turn: the localizer, the function
 * registered for the type, and the bare member name or number. Convert builds the localizer's key
 * from the value's meta-type, so only the second source needs RegisterType to have run first.
 */
#include "Kv.App/Converters/DisplayNameConverters.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QMetaEnum>
#include <QMetaObject>

namespace Kestrova::Converters {

// Created on first use, so types can register even during static initialisation. The table is
// shared by the long and short converters, which pass their own flag on each call.
QHash<int, EnumToDisplayNameConverter::NameOf>& EnumToDisplayNameConverter::Names()
{
    static QHash<int, NameOf> names;
    return names;
}

QVariant EnumToDisplayNameConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    const QMetaType type = value.metaType();
    if (!type.isValid() || !(type.flags() & QMetaType::IsEnumeration))
        throw Shared::Diagnostics::InvalidCastException(QStringLiteral("A display name needs an enumeration value."));
    QString typeName = QString::fromLatin1(type.name());
    // Cuts the scope off, as indexOfEnumerator expects the plain name. Without a colon lastIndexOf
    // gives -1, and mid(0) keeps it all.
    typeName = typeName.mid(typeName.lastIndexOf(u':') + 1);
    const qlonglong number = value.toLongLong();
    QString member = QString::number(number);
    if (const QMetaObject* scope = type.metaObject()) {
        const int index = scope->indexOfEnumerator(typeName.toLatin1().constData());
        if (index >= 0) {
            if (const char* name = scope->enumerator(index).valueToKey(static_cast<int>(number)))
                member = QString::fromLatin1(name);
        }
    }
    const QString prefix = Language.trimmed().isEmpty() ? QString() : u'/' + Language + u'/';
    const QString suffix = parameter.metaType() == QMetaType::fromType<QString>() ? parameter.toString() : QString();
    const QString key = prefix + typeName + member + suffix;
    const QString localized = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
    // A result equal to the key counts as no translation.
    if (!localized.trimmed().isEmpty() && localized != key)
        return localized;
    const auto found = Names().constFind(type.id());
    if (found != Names().constEnd())
        return (*found)(value, _short);
    return member;
}

} // namespace Kestrova::Converters
