#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// Access to a file or folder was denied (read-only, permissions).
class UnauthorizedAccessException : public Exception
{
public:
    explicit UnauthorizedAccessException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
