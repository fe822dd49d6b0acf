#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Cloud::Exceptions {

// Cloud data that should be there is missing or unreadable.
class InvalidDataException : public Shared::Diagnostics::Exception
{
public:
    explicit InvalidDataException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Cloud::Exceptions
