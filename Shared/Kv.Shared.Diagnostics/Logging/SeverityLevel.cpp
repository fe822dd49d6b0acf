/*
 * Maps a severity level to its display name with one switch.
 */
#include "Kv.Shared.Diagnostics/Logging/SeverityLevel.h"

namespace Kestrova::Shared::Diagnostics::Logging {

QString SeverityLevelName(SeverityLevel level)
{
    switch (level) {
    case SeverityLevel::Verbose: return QStringLiteral("Verbose");
    case SeverityLevel::Information: return QStringLiteral("Information");
    case SeverityLevel::Warning: return QStringLiteral("Warning");
    case SeverityLevel::Error: return QStringLiteral("Error");
    case SeverityLevel::Critical: return QStringLiteral("Critical");
    }
    // Reached for a value cast from outside the five enumerators: 7 gives "7", so the odd level
    // stays visible in the text.
    return QString::number(static_cast<std::int32_t>(level));
}

} // namespace Kestrova::Shared::Diagnostics::Logging
