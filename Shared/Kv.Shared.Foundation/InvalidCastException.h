#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Foundation {

// A value cannot be converted to the requested type.
class InvalidCastException : public Diagnostics::Exception
{
public:
    explicit InvalidCastException(QString message = {}) : Exception(std::move(message)) {}
};

} // namespace Kestrova::Shared::Foundation
