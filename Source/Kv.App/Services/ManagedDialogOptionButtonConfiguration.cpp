/*
 * Formats a button as two lines parted by CRLF, such as Label:Yes, then Value: with the enum's
 * name.
 */
#include "Kv.App/Services/ManagedDialogOptionButtonConfiguration.h"

#include "Kv.Shared.Types/EnumName.h"

namespace Kestrova::Services {

QString ManagedDialogOptionButtonConfiguration::ToString() const
{
    return QStringLiteral("Label:") + Label + QStringLiteral("\r\nValue:") + Shared::Types::EnumName(Value);
}

} // namespace Kestrova::Services
