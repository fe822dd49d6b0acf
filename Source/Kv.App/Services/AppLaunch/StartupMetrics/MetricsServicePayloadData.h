#pragma once

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupPhase.h"

#include <QString>

namespace Kestrova::Services {

// The start-up record format: one letter for the kind of event, then its data.
struct MetricsServicePayloadData
{
    static constexpr const char* EventIdForApplicationPreambleCompleted = "a";
    static constexpr const char* EventIdForApplicationActivated = "c";
    static constexpr const char* EventIdForStartupPhaseCompleted = "p";
    static constexpr const char* EventIdForCampaignIdDiscovered = "i";
    static constexpr const char* EventIdForApplicationWindowVisibilityChanged = "w";
    static constexpr const char* EventIdForStartupCompleted = "z";
    static constexpr const char* SeparatorForEvent = "#";
    static constexpr const char* PropertyNameForEventData = "Events";
    static constexpr const char* PropertyNameForSummary = "Summary";

    // Four characters for a known phase, else the value's decimal number.
    static QString ToSerialisedAbbreviation(StartupPhase phase);
    static QString AsDescriptionName(StartupPhase phase);
    static QString ToYesNoCharacter(bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); }
    static QString StateName(ApplicationPreviousExecutionState state);
};

} // namespace Kestrova::Services
