/*
 * Defines an error type that hands its message and optional inner error on to Exception and adds
 * no state.
 */
#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// An arithmetic operation overflowed.
class OverflowException : public Exception
{
public:
    explicit OverflowException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
