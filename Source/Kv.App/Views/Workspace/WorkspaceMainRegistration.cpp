#include "Kv.App/Views/Workspace/WorkspaceMainRegistration.h"

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"
#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/IIocInstanceRegistrationService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Measurement/CalibrationUtilityView.h"
#include "Kv.App/Views/Workspace/IMain.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::Workspace {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterWorkspaceMain(Container& container)
{
    container.Map<IMain, WorkspaceViewModel>();
}

void SetWorkspaceWindowServices(WorkspaceViewModel& workspace, const Resolver& resolver)
{
    WorkspaceWindowServices services;
    services.WindowFacade = resolver.Resolve<::Kestrova::Services::WindowManagement::IApplicationWindowFacade>();
    services.Shortcuts = resolver.Resolve<::Kestrova::Services::KeyboardShortcutManager>();
    services.CloudState = resolver.Resolve<::Kestrova::AppData::User::IAppCloudState>();
    services.OperatingSystemInfo = resolver.Resolve<::Kestrova::Services::IOperatingSystemInfo>();
    services.InstanceRegistration = resolver.Resolve<::Kestrova::Services::IIocInstanceRegistrationService>();
    services.SuspendingTasks = resolver.Resolve<::Kestrova::Services::AppLaunch::IAppSuspendingTasksManager>();
    services.WhatsNew = resolver.Resolve<::Kestrova::Services::IWhatsNewService>();
    services.Clipboard = resolver.Resolve<::Kestrova::Shared::Canvas::KestrovaCanvas::IClipboardService>();
    // No cloud document service yet: a failed download offers no retry; no
    // sign-in service either: the chrome's sign-in does nothing.
    workspace.SetWindowServices(std::move(services));
    // The calibration bar's form applies the default to new documents
    // whether or not the bar shows: made once the window's item exists.
    if (workspace.WorkspaceOperationsItem()) {
        try {
            (void)resolver.Resolve<::Kestrova::Views::Measurement::CalibrationUtilityView>();
        } catch (...) {
            ::Kestrova::Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                                   QStringLiteral("The calibration bar is not available"));
        }
    }
}

} // namespace Kestrova::Views::Workspace
