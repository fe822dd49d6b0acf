#pragma once

namespace Kestrova::Services {

// Tells the timers that listen to it when the application is put away and
// when it comes back, so time away is not counted.
class ITimerControlMediator
{
public:
    virtual ~ITimerControlMediator() = default;
    virtual void DoPause() = 0;
    virtual void DoResume() = 0;
};

} // namespace Kestrova::Services
