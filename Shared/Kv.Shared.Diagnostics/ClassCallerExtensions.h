#pragma once

#include <QString>

namespace Kestrova::Shared::Diagnostics {

class ClassCallerExtensions
{
public:
    // "{0}.{1}:{2}": the source file's name without directories and
    // extension (source files are named after their class), member, line.
    static QString CompactCallerDetailsFromFilePath(const QString& callerFilePath, const QString& callerMemberName,
                                                    int callerLineNumber);
};

} // namespace Kestrova::Shared::Diagnostics
