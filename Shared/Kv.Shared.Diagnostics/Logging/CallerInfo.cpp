#include "Kv.Shared.Diagnostics/Logging/CallerInfo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Kestrova::Shared::Diagnostics::Logging {

CallerInfo CallerInfo::From(const std::source_location& where)
{
    // A call site's names are texts of the program itself, at fixed
    // addresses: each thread keeps the last ones it converted, so a write
    // from a known place copies shared texts instead of converting again.
    struct Converted
    {
        const char* File = nullptr;
        const char* Function = nullptr;
        QString FilePath;
        QString Member;
    };
    thread_local std::array<Converted, 64> converted;
    const char* file = where.file_name();
    const char* function = where.function_name();
    auto& slot = converted[(std::hash<const void*>()(file) ^ std::hash<const void*>()(function) * 31) % converted.size()];
    if (file == nullptr || function == nullptr || slot.File != file || slot.Function != function) {
        slot.FilePath = QString::fromUtf8(file);
        slot.Member = MemberName(function);
        slot.File = file;
        slot.Function = function;
    }
    return {slot.FilePath, slot.Member, static_cast<int>(where.line())};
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
