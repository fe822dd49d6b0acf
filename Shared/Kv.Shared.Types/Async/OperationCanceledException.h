#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Types::Async {

// An awaited operation ended cancelled: its token was cancelled, or it was
// created cancelled. Thrown from the co_await of that operation.
class OperationCanceledException : public Diagnostics::Exception
{
public:
    explicit OperationCanceledException(QString message = QStringLiteral("The operation was canceled."))
        : Exception(std::move(message))
    {
    }
};

} // namespace Kestrova::Shared::Types::Async
