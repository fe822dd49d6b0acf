/*
 * Finds the component for an icon by scanning the mappings, and accepts the icon from a binding
 * either as the enum or as a number.
 */
#include "Kv.App/Controls/IconConverter.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Controls {

QQmlComponent* IconConverter::Convert(KestrovaIcon icon) const
{
    // The scan stops at the first entry for the icon even if its component has been deleted; the
    // answer is then null, and later entries are not tried.
    for (const IconMapping& mapping : _map)
        if (mapping.Icon == icon)
            return mapping.Template;
    return nullptr;
}

QVariant IconConverter::Convert(const QVariant& value, int, const QVariant&, const QString&) const
{
    if (value.metaType() == QMetaType::fromType<KestrovaIcon>())
        return QVariant::fromValue(Convert(value.value<KestrovaIcon>()));
    bool isNumber = false;
    // Text such as "3" counts as a number too, because toInt parses strings.
    const int number = value.toInt(&isNumber);
    return isNumber ? QVariant::fromValue(Convert(static_cast<KestrovaIcon>(number))) : QVariant();
}

QVariant IconConverter::ConvertBack(const QVariant&, int, const QVariant&, const QString&) const
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("IconConverter does not support two-way binding."));
}

} // namespace Kestrova::Controls
