/*
 * Looks up the display name of a line end from its number, giving empty text instead of throwing
 * when there is none.
 */
#include "Kv.App/Converters/LineEndStyleNameConverter.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QMetaEnum>

namespace Kestrova::Converters {

using Shared::Types::Geometry::Enumerations::LineEndStyle;

QString LineEndStyleNameConverter::NameOf(int style)
{
    // valueToKey gives null for a number without an enumerator, so the cast below sees only
    // declared styles.
    if (!QMetaEnum::fromType<LineEndStyle>().valueToKey(style))
        return {};
    return EnumLocalizeConverter::Convert(static_cast<LineEndStyle>(style));
}

QVariant LineEndStyleNameConverter::Convert(const QVariant& value, const QVariant&) const
{
    bool isNumber = false;
    const int style = value.toInt(&isNumber);
    return isNumber ? NameOf(style) : QString();
}

} // namespace Kestrova::Converters
