#pragma once

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Sdk {

// The one failure the binding raises itself: a wrapper whose handle is 0,
// or whose document or engine root has ended.
class InvalidObjectException : public Kestrova::Shared::Diagnostics::InvalidOperationException
{
public:
    InvalidObjectException()
        : InvalidOperationException(QStringLiteral("Invalid object"))
    {
    }
};

} // namespace Kestrova::Sdk
