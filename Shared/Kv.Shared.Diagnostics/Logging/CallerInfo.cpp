#include "Kv.Shared.Diagnostics/Logging/CallerInfo.h"

#include <string_view>

namespace Kestrova::Shared::Diagnostics::Logging {

CallerInfo CallerInfo::From(const std::source_location& where)
{
    return {QString::fromUtf8(where.file_name()), MemberName(where.function_name()), static_cast<int>(where.line())};
}

QString CallerInfo::MemberName(const char* functionName)
{
    if (functionName == nullptr)
        return {};
    std::string_view name(functionName);

    // Cut at the parameter list; "operator()" carries a pair of its own.
    std::size_t open = name.find('(');
    while (open != std::string_view::npos && name.substr(0, open).ends_with("operator")
           && name.substr(open, 2) == "()")
        open = name.find('(', open + 2);
    name = name.substr(0, open);

    if (const std::size_t scope = name.rfind("::"); scope != std::string_view::npos)
        name.remove_prefix(scope + 2);
    // What is left of a return type ("void CopyData"), but keep "operator bool".
    if (!name.starts_with("operator")) {
        if (const std::size_t space = name.rfind(' '); space != std::string_view::npos)
            name.remove_prefix(space + 1);
    }
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace Kestrova::Shared::Diagnostics::Logging
