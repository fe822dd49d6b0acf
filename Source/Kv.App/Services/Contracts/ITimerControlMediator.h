#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Services {

// Tells the timers that listen to it when the application is put away and
// when it comes back, so time away is not counted.
class ITimerControlMediator
{
public:
    virtual ~ITimerControlMediator() = default;

    Shared::Types::Framework::Event<> Pause;
    Shared::Types::Framework::Event<> Resume;

    virtual void DoPause() = 0;
    virtual void DoResume() = 0;
};

} // namespace Kestrova::Services
