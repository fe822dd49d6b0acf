/*
 * Shortens a caller's location to a compact label by cutting up its source path.
 */
#include "Kv.Shared.Diagnostics/ClassCallerExtensions.h"

namespace Kestrova::Shared::Diagnostics {

QString ClassCallerExtensions::CompactCallerDetailsFromFilePath(const QString& callerFilePath,
                                                                const QString& callerMemberName,
                                                                int callerLineNumber)
{
    // lastIndexOf gives -1 for a missing separator, so a bare file name starts at 0 and is kept
    // whole.
    QString className = callerFilePath.mid(
        std::max(callerFilePath.lastIndexOf(QLatin1Char('/')), callerFilePath.lastIndexOf(QLatin1Char('\\'))) + 1);
    // Only the last extension goes: "Foo.test.cpp" becomes "Foo.test".
    if (const qsizetype dot = className.lastIndexOf(QLatin1Char('.')); dot >= 0)
        className.truncate(dot);
    return className + QLatin1Char('.') + callerMemberName + QLatin1Char(':') + QString::number(callerLineNumber);
}

} // namespace Kestrova::Shared::Diagnostics
