/*
 * Turns a log entry of Error severity or above into one tracked event, named by the message and
 * carrying the caller's properties followed by four of its own. Names and values are cut to the
 * class's limits before they are passed on. Entries below Error, and entries that arrive while the
 * wrapper is not accepting, end before anything is built.
 */
#include "Kv.App/Services/CrashReporting/CrashReportingLoggingService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/SeverityLevel.h"

namespace Kestrova::Services::CrashReporting {

using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;

CrashReportingLoggingService::CrashReportingLoggingService(std::shared_ptr<ICrashReportingAnalyticsWrapper> analytics)
    : _analytics(std::move(analytics))
{
    if (!_analytics)
        throw Shared::Diagnostics::ArgumentNullException("analytics");
}

void CrashReportingLoggingService::Write(SeverityLevel level, const QString& message, const LogProperties* properties,
                                         const QString& filePath, const QString& member, int lineNumber)
{
    if (level < SeverityLevel::Error || !_analytics->Accepting())
        return;
    const std::pair<QString, QString> own[] = {
        {QStringLiteral("severity"), Shared::Diagnostics::Logging::SeverityLevelName(level)},
        {QStringLiteral("filePath"), filePath},
        {QStringLiteral("member"), member},
        {QStringLiteral("lineNumber"), QString::number(lineNumber)},
    };
    const auto isOwn = [&](const QString& name) {
        for (const auto& [key, value] : own)
            if (key == name)
                return true;
        return false;
    };
    EventProperties table;
    // The caller's entries first, as many as leave room for the four keys.
    if (properties) {
        for (const auto& [name, value] : *properties) {
            // With a limit of 20 and four own entries, the loop stops once 16 of the caller's are
            // in the table, so the own ones still fit.
            if (table.size() + std::size(own) >= MaxProperties)
                break;
            // A caller's entry named like an own key is skipped and takes up no room, so each own
            // key occurs once.
            if (!isOwn(name))
                table.emplace_back(name.left(MaxValueLength), value.left(MaxValueLength));
        }
    }
    for (const auto& [name, value] : own)
        table.emplace_back(name, value.left(MaxValueLength));
    _analytics->TrackEvent(message.left(MaxNameLength), table);
}

} // namespace Kestrova::Services::CrashReporting
