#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Kestrova::Services::Logging {

// Writes out what the report sinks hold before the app is put away or
// quits. The steps block (a log file's writer joined, the network waited
// for), so they run in order on a worker thread, each given what is left of
// the bound; a caller on the UI thread keeps turning meanwhile. A failing
// step is logged and the next one still runs.
class ReportingFlush
{
public:
    using Step = std::function<void(std::chrono::milliseconds left)>;

    static Shared::Types::Async::SharedTask<void> RunOffThread(std::vector<Step> steps, std::chrono::milliseconds bound);
};

} // namespace Kestrova::Services::Logging
