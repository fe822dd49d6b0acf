/*
 * Passes log messages to one process-wide sink, which is replaced and called under the same mutex.
 */
#include "sdk/ps_log.h"

#include <mutex>

namespace {

std::mutex& sink_mutex()
{
    static std::mutex mutex;
    return mutex;
}

PsLogSink& sink()
{
    static PsLogSink current;
    return current;
}

} // namespace

PsLogSink ps_set_log_sink(PsLogSink new_sink)
{
    std::lock_guard lock(sink_mutex());
    PsLogSink previous = std::move(sink());
    sink() = std::move(new_sink);
    return previous;
}

void ps_log(PsLogLevel level, std::string_view message) noexcept
{
    try {
        // Held while the sink runs, so a sink must not log or replace the sink itself.
        std::lock_guard lock(sink_mutex());
        if (sink())
            sink()(level, message);
    } catch (...) {
        // A failing sink must not fail the engine.
    }
}
