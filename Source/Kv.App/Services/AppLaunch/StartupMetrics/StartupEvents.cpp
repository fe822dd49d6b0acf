/*
 * Builds the two text forms of each start-up event, a compact record and a sentence for logs. A
 * record is the letter for its kind followed directly by the data, with no separator between
 * fields, so their order and width are part of the format. Changing either breaks whoever reads
 * the records, including those that an earlier launch left on disk.
 */
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupEvents.h"

#include "Kv.App/Services/AppLaunch/StartupMetrics/MetricsServicePayloadData.h"

namespace Kestrova::Services {

using Payload = MetricsServicePayloadData;

QString ApplicationPreambleCompletedEvent::Serialise() const
{
    return QString::fromLatin1(Payload::EventIdForApplicationPreambleCompleted) + QString::number(Duration);
}

QString ApplicationPreambleCompletedEvent::ToString() const
{
    return QStringLiteral("Application Preamble Completed in %1ms").arg(Duration);
}

QString ApplicationActivatedEvent::Serialise() const
{
    // The state is written as its full name, as in "cTerminated".
    return QString::fromLatin1(Payload::EventIdForApplicationActivated) + Payload::StateName(PreviousExecutionState);
}

QString ApplicationActivatedEvent::ToString() const
{
    return QStringLiteral("Previous Execution State was %1").arg(Payload::StateName(PreviousExecutionState));
}

QString StartupPhaseCompletedEvent::Serialise() const
{
    // The phase code goes before the duration because its width is known and that of the number is
    // not.
    return QString::fromLatin1(Payload::EventIdForStartupPhaseCompleted) + Payload::ToSerialisedAbbreviation(Phase)
           + QString::number(Duration);
}

QString StartupPhaseCompletedEvent::ToString() const
{
    // The first arg call fills the lowest marker, so the name has to come before the duration.
    return QStringLiteral("Startup Phase %1 Completed in %2ms").arg(Payload::AsDescriptionName(Phase)).arg(Duration);
}

QString CampaignIdDiscoveredEvent::Serialise() const
{
    return QString::fromLatin1(Payload::EventIdForCampaignIdDiscovered) + Id;
}

QString CampaignIdDiscoveredEvent::ToString() const { return QStringLiteral("CampaignId is ") + Id; }

QString ApplicationWindowVisibilityChangedEvent::Serialise() const
{
    return QString::fromLatin1(Payload::EventIdForApplicationWindowVisibilityChanged) + Payload::ToYesNoCharacter(IsVisible);
}

QString ApplicationWindowVisibilityChangedEvent::ToString() const
{
    return QStringLiteral("Application Window ") + (IsVisible ? QStringLiteral("Shown") : QStringLiteral("Hidden"));
}

QString StartupCompletedEvent::Serialise() const
{
    // The flag takes one character, so the duration starts at the third: 4200 milliseconds give
    // "zY4200" with a minimise and "zN4200" without.
    return QString::fromLatin1(Payload::EventIdForStartupCompleted)
           + Payload::ToYesNoCharacter(IsWindowMinimiseDetectedDuringStartup) + QString::number(Duration);
}

QString StartupCompletedEvent::ToString() const
{
    return QStringLiteral("Startup Completed.  Total time elapsed was %1ms.  Window minimise %2 detected during startup.")
        .arg(Duration)
        .arg(IsWindowMinimiseDetectedDuringStartup ? QStringLiteral("was") : QStringLiteral("was not"));
}

} // namespace Kestrova::Services
