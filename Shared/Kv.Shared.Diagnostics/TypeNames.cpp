/*
 * Turns run-time type information into readable names: FullName demangles, and Name cuts the
 * namespaces off that result.
 */
#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kestrova::Shared::Diagnostics {

QString TypeNames::FullName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates the buffer with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw type name is returned.
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

QString TypeNames::Name(const std::type_info& type)
{
    const QString full = FullName(type);
    // The last "::" outside template arguments ends the namespaces.
    qsizetype start = 0;
    // Depth keeps separators inside template arguments from counting: "a::B<c::D>" gives
    // "B<c::D>", not "D>".
    int depth = 0;
    for (qsizetype i = 0; i + 1 < full.size(); ++i) {
        const QChar c = full[i];
        if (c == u'<')
            ++depth;
        else if (c == u'>')
            --depth;
        else if (depth == 0 && c == u':' && full[i + 1] == u':')
            start = i + 2;
    }
    return full.mid(start);
}

} // namespace Kestrova::Shared::Diagnostics
