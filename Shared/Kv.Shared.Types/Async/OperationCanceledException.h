#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

#include <stop_token>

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

inline void ThrowIfCancellationRequested(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw OperationCanceledException();
}

} // namespace Kestrova::Shared::Types::Async
