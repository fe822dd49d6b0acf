#pragma once

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Shared::Services::DependencyInjection {

// The container cannot do what was asked: a missing registration, a
// lifetime that cannot be met, a dependency cycle, a rejected registration.
class ContainerException : public Diagnostics::InvalidOperationException
{
public:
    using InvalidOperationException::InvalidOperationException;
};

} // namespace Kestrova::Shared::Services::DependencyInjection
