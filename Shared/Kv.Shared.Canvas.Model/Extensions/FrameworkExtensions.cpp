/*
 * Formats a version with two to four parts. A lone "6" gives "6.0", because Qt reports a missing
 * minor part as 0, and parts after the fourth are dropped.
 */
#include "Kv.Shared.Canvas.Model/Extensions/FrameworkExtensions.h"

namespace Kestrova::Shared::Canvas::Model::Extensions {

QString FrameworkExtensions::ToReadableString(const QVersionNumber& version)
{
    const QString majorMinor = QStringLiteral("%1.%2").arg(version.majorVersion()).arg(version.minorVersion());
    if (version.segmentCount() >= 4)
        return QStringLiteral("%1.%2.%3").arg(majorMinor).arg(version.microVersion()).arg(version.segmentAt(3));
    if (version.segmentCount() == 3)
        return QStringLiteral("%1.%2").arg(majorMinor).arg(version.microVersion());
    return majorMinor;
}

} // namespace Kestrova::Shared::Canvas::Model::Extensions
