/*
 * Starts the stopwatch on construction and keeps a header only if it is not blank.
 */
#include "Kv.DataModel/Patterns/CodeTimer.h"

namespace Kestrova::Patterns {

CodeTimer::CodeTimer(const QString& headerText)
{
    if (!headerText.trimmed().isEmpty())
        _debugHeader = headerText + QStringLiteral(" - ");
    _stopwatch.Start();
}

void CodeTimer::MarkDumpReset(const QString& /*name*/)
{
    // The name is not used.
    _stopwatch.Restart();
}

} // namespace Kestrova::Patterns
