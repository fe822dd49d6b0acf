/*
 * Wires three workspace objects into the dependency container: two that live as long as their
 * window and one built anew for each request. The function only hands over creation lambdas, which
 * look up the services they need through the resolver passed to them. Two of the objects take all
 * their dependencies from the resolver, while the third joins the resolver's services with a
 * document host that the caller supplies.
 */
#include "Kv.App/Views/Workspace/WorkspaceRegistrations.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Views/UnavailableToolNotification/UnavailableToolNotificationViewModel.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Canvas.Model/Hardware/Dial/IDialInputDeviceService.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformer.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformerService.h"

namespace Kestrova::Views::Workspace {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterWorkspaceItems(Container& container)
{
    // One instance for each window scope: two windows get two separate objects, while repeated
    // requests inside one window share the same one.
    constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
    container.Register<ProtractorViewModel>(Window, [](const Resolver& r) {
        // The window's one transformer serves the pens and the protractor
        // that bends their input.
        auto transformer = std::dynamic_pointer_cast<::Kestrova::Shared::Canvas::Services::Input::IInputTransformer>(
            r.Resolve<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService>());
        // The dynamic cast reaches the transformer through its service interface and shares
        // ownership with it; a service that does not also implement IInputTransformer gives null,
        // and that null is passed on here.
        return std::make_shared<ProtractorViewModel>(
            r.Resolve<::Kestrova::Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceService>(),
            std::move(transformer));
    });
    // The window's overlays: the unavailable-tool panel lives as long as the window.
    container.Register<UnavailableToolNotification::UnavailableToolNotificationViewModel>(Window, [](const Resolver& r) {
        return std::make_shared<UnavailableToolNotification::UnavailableToolNotificationViewModel>(
            r.Resolve<::Kestrova::Services::IUIBannerStackService>(), r.Resolve<::Kestrova::AppData::UI::ActiveScreenState>(),
            r.Resolve<::Kestrova::Services::ICampaign>());
    });
    container.RegisterFactory<Chrome::TabMoveDetails, Chrome::TabMoveDetails, std::shared_ptr<::Kestrova::Services::IDocumentHost>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<::Kestrova::Services::IDocumentHost> host) {
            // The host is taken by value, so it can be moved on without another reference count.
            return std::make_shared<Chrome::TabMoveDetails>(
                r.Resolve<::Kestrova::Services::IWorkspaceService>(), r.Resolve<::Kestrova::Services::IDocumentHostService>(),
                r.Resolve<::Kestrova::Services::WindowManagement::IApplicationWindowFacade>(), std::move(host));
        });
}

} // namespace Kestrova::Views::Workspace
