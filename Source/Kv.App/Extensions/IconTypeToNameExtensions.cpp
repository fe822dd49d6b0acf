/*
 * Builds localization keys from the icon's enumerator name plus a suffix and looks them up, with
 * the long name as fallback for the short one.
 */
#include "Kv.App/Extensions/IconTypeToNameExtensions.h"

#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/EnumName.h"

namespace Kestrova {

using Shared::Services::Localization::Localizer;

QString IconTypeToNameExtensions::GetDisplayName(IconType iconType)
{
    return Localizer::LocalizeByKeyOrDefault(Shared::Types::EnumName(iconType) + QStringLiteral("Tool"));
}

QString IconTypeToNameExtensions::GetShortDisplayName(IconType iconType)
{
    const QString longName = GetDisplayName(iconType);
    const QString shortKey = Shared::Types::EnumName(iconType) + QStringLiteral("ToolShort");
    const QString shortName = Localizer::LocalizeByKeyOrDefault(shortKey);
    // Getting the key itself back, such as "PenToolShort", is taken as no short text.
    return shortName == shortKey ? longName : shortName;
}

} // namespace Kestrova
