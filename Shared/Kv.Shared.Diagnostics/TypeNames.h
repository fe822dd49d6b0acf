#pragma once

#include <QString>

#include <typeinfo>

namespace Kestrova::Shared::Diagnostics {

class TypeNames
{
public:
    // The namespace-qualified name of a type ("Kestrova::Shared::Diagnostics::Guard").
    static QString FullName(const std::type_info& type);
    // The name without its namespaces ("Guard"); template arguments keep theirs.
    static QString Name(const std::type_info& type);
};

} // namespace Kestrova::Shared::Diagnostics
