#pragma once

#include <cstdint>

namespace Kestrova::Services {

// The start-up steps whose ends are timed, in the values the records carry.
enum class StartupPhase : int32_t
{
    EarlyServicesCreated = 0,
    LoadingScreenCreated = 1,
    WorkspaceCreatedAndActivated = 2,
    PushNotificationsRegistered = 3,
    AppModelInitialised = 4,
    ServicesCreatedPhase1 = 5,
    ServicesCreatedPhase2 = 6,
    ServicesCreatedPhase3 = 7,
    ApplicationFileMaintenanceCompleted = 8,
    StorageAndSharingInitialised = 9,
    AppContextCreated = 10,
    AppContextInitialised = 11,
    ControllersInitialised = 12,
    PresentationInitialised = 13,
};

// How the previous run of the application ended, as the activation tells it.
enum class ApplicationPreviousExecutionState : int32_t
{
    NotRunning = 0,
    Running = 1,
    Suspended = 2,
    Terminated = 3,
    ClosedByUser = 4,
};

} // namespace Kestrova::Services
