/*
 * Turns start-up phases and the previous execution state into the text used in start-up records
 * and log lines. Both phase functions search the same table, so the short code and the readable
 * name of a phase stay together in one row. A value found in neither the table nor the switch
 * comes out as its decimal number instead of failing.
 */
#include "Kv.App/Services/AppLaunch/StartupMetrics/MetricsServicePayloadData.h"

namespace Kestrova::Services {

namespace {

struct PhaseRow
{
    StartupPhase Phase;
    const char* Code;
    const char* Description;
};

// A code has four characters, which lets a reader split it from the duration behind it: "pess1120"
// is the event letter p, the code ess1 and 120 milliseconds. A new phase needs a row here with a
// code of the same length that no other row uses.
constexpr PhaseRow PhaseRows[] = {
    {StartupPhase::EarlyServicesCreated, "ess1", "Early Services Created"},
    {StartupPhase::LoadingScreenCreated, "lsc1", "Loading Screen Created"},
    {StartupPhase::WorkspaceCreatedAndActivated, "wca1", "Workspace Screen Created and Activated"},
    {StartupPhase::PushNotificationsRegistered, "pnr1", "Push Notifications Registered"},
    {StartupPhase::AppModelInitialised, "asi1", "AppModel Initialised"},
    {StartupPhase::ServicesCreatedPhase1, "scp1", "Create Services Phase 1"},
    {StartupPhase::ServicesCreatedPhase2, "scp2", "Create Services Phase 2"},
    {StartupPhase::ServicesCreatedPhase3, "scp3", "Create Services Phase 3"},
    {StartupPhase::ApplicationFileMaintenanceCompleted, "fmc1", "App File Maintenance Completed"},
    {StartupPhase::StorageAndSharingInitialised, "ssi1", "Sharing Initialised"},
    {StartupPhase::AppContextCreated, "acc1", "AppContext Created"},
    {StartupPhase::AppContextInitialised, "aci1", "AppContext Initialised"},
    {StartupPhase::ControllersInitialised, "_ci1", "Controllers Initialised"},
    {StartupPhase::PresentationInitialised, "_pi1", "Presentation Initialised"},
};

// The pointer refers to the static table and stays valid. Null means that the phase has no row,
// and both callers must check for it.
const PhaseRow* FindPhase(StartupPhase phase)
{
    for (const auto& row : PhaseRows)
        if (row.Phase == phase)
            return &row;
    return nullptr;
}

} // namespace

QString MetricsServicePayloadData::ToSerialisedAbbreviation(StartupPhase phase)
{
    const auto* row = FindPhase(phase);
    return row ? QString::fromLatin1(row->Code) : QString::number(static_cast<int32_t>(phase));
}

QString MetricsServicePayloadData::AsDescriptionName(StartupPhase phase)
{
    const auto* row = FindPhase(phase);
    return row ? QString::fromLatin1(row->Description) : QString::number(static_cast<int32_t>(phase));
}

QString MetricsServicePayloadData::StateName(ApplicationPreviousExecutionState state)
{
    switch (state) {
    case ApplicationPreviousExecutionState::NotRunning: return QStringLiteral("NotRunning");
    case ApplicationPreviousExecutionState::Running: return QStringLiteral("Running");
    case ApplicationPreviousExecutionState::Suspended: return QStringLiteral("Suspended");
    case ApplicationPreviousExecutionState::Terminated: return QStringLiteral("Terminated");
    case ApplicationPreviousExecutionState::ClosedByUser: return QStringLiteral("ClosedByUser");
    }
    // Reached by a number cast to the enum that matches no case.
    return QString::number(static_cast<int32_t>(state));
}

} // namespace Kestrova::Services
