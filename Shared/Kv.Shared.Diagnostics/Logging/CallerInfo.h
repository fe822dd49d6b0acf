#pragma once

#include <QString>

#include <source_location>

namespace Kestrova::Shared::Diagnostics::Logging {

// The caller fields of a log entry, taken from a std::source_location.
struct CallerInfo
{
    QString FilePath;
    QString Member;
    int LineNumber = 0;

    static CallerInfo From(const std::source_location& where);
    // The bare member name in a compiler's function signature:
    // "void Kestrova::Foo::CopyData(int)" and "Foo::CopyData(int)::<lambda()>"
    // both give "CopyData".
    static QString MemberName(const char* functionName);
};

} // namespace Kestrova::Shared::Diagnostics::Logging
