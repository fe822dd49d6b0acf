#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// A file or stream operation failed: the disk refused, a name collided, a
// stream could not be read or written.
class IOException : public Exception
{
public:
    explicit IOException(QString message = {}, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }

protected:
    IOException(QString message, QString fullMessage, std::exception_ptr innerException)
        : Exception(std::move(message), std::move(fullMessage), std::move(innerException))
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
