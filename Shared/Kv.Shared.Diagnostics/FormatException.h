#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// A text does not have the expected form.
class FormatException : public Exception
{
public:
    explicit FormatException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
