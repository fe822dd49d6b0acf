#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kestrova::Shared::Diagnostics {

QString TypeNames::FullName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

} // namespace Kestrova::Shared::Diagnostics
