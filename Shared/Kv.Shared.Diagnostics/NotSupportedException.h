#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// The operation is not supported for this object or value.
class NotSupportedException : public Exception
{
public:
    explicit NotSupportedException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
