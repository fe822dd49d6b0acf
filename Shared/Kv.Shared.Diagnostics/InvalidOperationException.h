/*
 * An exception type that adds no state or behaviour to Exception, so a catch clause can single out
 * this kind of failure by type.
 */
#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// The object's state does not allow the call.
class InvalidOperationException : public Exception
{
public:
    explicit InvalidOperationException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }

protected:
    // Only a derived class can supply a fullMessage of its own.
    InvalidOperationException(QString message, QString fullMessage, std::exception_ptr innerException)
        : Exception(std::move(message), std::move(fullMessage), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
