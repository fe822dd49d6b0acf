#pragma once

#include "Kv.DataModel/Patterns/Stopwatch.h"

#include <QString>

#include <optional>

namespace Kestrova::Patterns {

// A labelled, pausable stopwatch for measuring durations; it runs from
// construction.
class CodeTimer
{
public:
    explicit CodeTimer(const QString& headerText);

    Stopwatch::Duration Elapsed() const { return _stopwatch.Elapsed(); }
    // The header followed by " - ", or none for a blank header.
    const std::optional<QString>& DebugHeader() const { return _debugHeader; }

    void Restart() { _stopwatch.Restart(); }
    void Pause() { _stopwatch.Stop(); }
    // Starts again only when paused, so the time keeps adding up.
    void Resume() { _stopwatch.Start(); }
    void StopAndReset() { _stopwatch.Reset(); }
    void MarkDumpReset(const QString& name);

private:
    std::optional<QString> _debugHeader;
    Stopwatch _stopwatch;
};

} // namespace Kestrova::Patterns
