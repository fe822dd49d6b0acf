#include "Kv.App/Extensions/IconTypeToNameExtensions.h"

#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/EnumName.h"

namespace Kestrova {

QString IconTypeToNameExtensions::GetDisplayName(IconType iconType)
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(Shared::Types::EnumName(iconType)
                                                                             + QStringLiteral("Tool"));
}

} // namespace Kestrova
