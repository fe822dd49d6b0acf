#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// A value cannot be converted to the type asked for.
class InvalidCastException : public Exception
{
public:
    explicit InvalidCastException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
