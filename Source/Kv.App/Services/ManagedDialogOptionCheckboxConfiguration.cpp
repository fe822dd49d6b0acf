/*
 * Formats the check box as two lines parted by CRLF, its bool written out as True or False.
 */
#include "Kv.App/Services/ManagedDialogOptionCheckboxConfiguration.h"

namespace Kestrova::Services {

QString ManagedDialogOptionCheckboxConfiguration::ToString() const
{
    return QStringLiteral("Label:") + Label + QStringLiteral("\r\nValue:")
           + (Value ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace Kestrova::Services
