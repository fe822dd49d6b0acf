#pragma once

#include "Kv.App/Services/IAppContext.h"

#include <memory>

namespace Kestrova {

// Process-wide access to the application context: null until start-up has
// set it, then fixed.
class Presentation
{
public:
    static std::shared_ptr<Services::IAppContext> Context();
    // Throws InvalidOperationException ("context already initialised") when
    // a context is set already.
    static void SetContext(std::shared_ptr<Services::IAppContext> context);

    // Tests only: forgets the context.
    static void ResetForTesting();
};

} // namespace Kestrova
