/*
 * Runs a list of blocking steps as a single pool job and reports the end through a task. The task
 * completes after the last step whether or not some of them threw.
 */
#include "Kv.App/Services/Logging/ReportingFlush.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QThreadPool>

#include <algorithm>

namespace Kestrova::Services::Logging {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

SharedTask<void> ReportingFlush::RunOffThread(std::vector<Step> steps, std::chrono::milliseconds bound)
{
    TaskCompletionSource<void> done;
    // Fixed before the job is queued, so time spent waiting for a free pool thread counts against
    // the bound.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // Qt's own pool: it is meant for blocking work and is waited for when
    // the application object goes.
    QThreadPool::globalInstance()->start([steps = std::move(steps), deadline, done] {
        for (const auto& step : steps) {
            // With a bound of 5000 ms and a first step taking 3000, the second gets about 2000.
            // After an overrun a step gets 0, not a negative wait, and still runs.
            const auto left = std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                          deadline - std::chrono::steady_clock::now()));
            try {
                if (step)
                    step(left);
            } catch (...) {
                Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                            QStringLiteral("Unable to write out the reports"));
            }
        }
        done.TrySetResult();
    });
    return done.Task();
}

} // namespace Kestrova::Services::Logging
