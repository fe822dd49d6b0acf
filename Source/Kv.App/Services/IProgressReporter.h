#pragma once

#include "Kv.App/Services/ProgressState.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

namespace Kestrova::Services {

// Carries start-up progress texts to whoever shows them.
class IProgressReporter
{
public:
    virtual ~IProgressReporter() = default;

    virtual Shared::Types::Async::SharedTask<void> Report(QString description) = 0;
};

} // namespace Kestrova::Services
