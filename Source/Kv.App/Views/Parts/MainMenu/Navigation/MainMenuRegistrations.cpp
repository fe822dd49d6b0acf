#include "Kv.App/Views/Parts/MainMenu/Navigation/MainMenuRegistrations.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Views::Parts::MainMenu {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterMainMenuNavigation(Container& container)
{
    constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
    container.Register<DocumentSearchViewModelFactory>(Window, [](const Resolver& r) {
        Search::DocumentSearchViewModel::Services services;
        services.DocumentsController =
            std::dynamic_pointer_cast<Kestrova::Services::IDocumentsReadOnly>(r.Resolve<Kestrova::Services::IDocumentsController>());
        services.UIThreadService = r.Resolve<Kestrova::Services::IUIThreadService>();
        services.Display = r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>();
        services.Chrome = r.Resolve<AppData::UI::AppModelUI>()->Chrome();
        services.AppSettings = r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>();
        services.Campaign = r.Resolve<Kestrova::Services::ICampaign>();
        return std::make_shared<DocumentSearchViewModelFactory>(DocumentSearchViewModelFactory{
            [services](std::shared_ptr<Search::IDocSearchUIDelegate> parent) mutable {
                auto withParent = services;
                withParent.Parent = std::move(parent);
                return std::make_shared<Search::DocumentSearchViewModel>(std::move(withParent));
            }});
    });
    container.Register<MarkupHistoryViewModelFactory>(Window, [](const Resolver& r) {
        MarkupHistory::MarkupHistoryViewModel::Services services;
        services.ModalService = r.Resolve<Kestrova::Services::ILegacyModalService>();
        services.DocsController =
            std::dynamic_pointer_cast<Kestrova::Services::IDocumentsReadOnly>(r.Resolve<Kestrova::Services::IDocumentsController>());
        services.UIThreadService = r.Resolve<Kestrova::Services::IUIThreadService>();
        services.Display = r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>();
        services.Campaign = r.Resolve<Kestrova::Services::ICampaign>();
        return std::make_shared<MarkupHistoryViewModelFactory>(MarkupHistoryViewModelFactory{
            [services](std::shared_ptr<MarkupHistory::IMarkupHistoryVMDelegate> owner) mutable {
                auto withOwner = services;
                withOwner.Delegate = std::move(owner);
                return std::make_shared<MarkupHistory::MarkupHistoryViewModel>(std::move(withOwner));
            }});
    });
}

} // namespace Kestrova::Views::Parts::MainMenu
