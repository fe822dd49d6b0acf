#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// An infinity or not-a-number reached arithmetic that needs a finite value.
class NotFiniteNumberException : public Exception
{
public:
    explicit NotFiniteNumberException(QString message = QStringLiteral("Number encountered was not a finite quantity."),
                                      std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
