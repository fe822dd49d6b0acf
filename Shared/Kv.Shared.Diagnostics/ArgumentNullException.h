/*
 * Fixes the inner error to null and takes the parameter name first, the reverse of the base
 * class's public constructor.
 */
#pragma once

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace Kestrova::Shared::Diagnostics {

// A required argument was absent.
class ArgumentNullException : public ArgumentException
{
public:
    explicit ArgumentNullException(QString paramName = {}, QString message = {})
        : ArgumentException(message, paramName, Compose(message, paramName), nullptr)
    {
    }
};

} // namespace Kestrova::Shared::Diagnostics
