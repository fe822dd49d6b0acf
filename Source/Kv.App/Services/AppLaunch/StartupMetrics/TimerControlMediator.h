#pragma once

#include "Kv.App/Services/Contracts/ITimerControlMediator.h"

namespace Kestrova::Services {

// Raises pause and resume for the start-up clocks.
class TimerControlMediator final : public ITimerControlMediator
{
public:
    void DoPause() override { Pause.Raise(); }
    void DoResume() override { Resume.Raise(); }
};

} // namespace Kestrova::Services
