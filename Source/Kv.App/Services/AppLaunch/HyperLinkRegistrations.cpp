/*
 * Wires the link menu, the link panel and the link prompt together for a window.
 * RegisterHyperLinkServices gives the container factories for the prompt and the selection
 * service, while the two Make functions resolve the panel's services at once and return callables
 * that build a new panel in a modal on each call. All three take the panel's dependencies from
 * HyperLinkPanelServices, so a panel gets the same set of services whether it is reached from the
 * menu, the link tool or selected text.
 */
#include "Kv.App/Services/AppLaunch/HyperLinkRegistrations.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/HyperLinkSelectionService.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/ModalLinkPrompt.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenu.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuViewModel.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkModal.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkPanelViewModel.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/ContextMenus/LinkMap.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

namespace Kestrova::Services::AppLaunch {

using namespace Shared::Services::DependencyInjection;
using Controls::HyperLinks::HyperLinkContextMenuViewModel;
using Controls::HyperLinks::HyperLinkPanelViewModel;

namespace {

// Both registrations below use it, so each window scope has its own prompt and its own selection
// service.
constexpr Lifetime kHyperLinkWindow = Lifetime::Scoped(ContainerScope::Window);

// From a resolver or from the window's scope.
template <class From>
HyperLinkPanelViewModel::Services HyperLinkPanelServices(From& r)
{
    // The values are matched to the parts of Services by position, so their order has to follow
    // its declaration. The template keyword is needed because r has a dependent type; From becomes
    // a const Resolver or a Scope.
    return {r.template Resolve<Modal::IModalService>(),
            r.template Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(),
            r.template Resolve<AppData::UI::SelectionState>(),
            r.template Resolve<AppData::Settings::AppSettings>(),
            r.template Resolve<AppData::UI::DocumentHostDisplay>(),
            r.template Resolve<AppData::UI::ActiveScreenState>()};
}

} // namespace

HyperLinkContextMenuViewModel::LookEdits LinkLookEdits()
{
    using Link = HyperLinkContextMenuViewModel::Link;
    // The order is border style, thickness, colour, again matched by position. Each edit wraps the
    // link it is given in a temporary LinkMap, so nothing is kept between calls and one LookEdits
    // serves any link.
    return {[](const Link& link, Shared::Document::Enumerations::LinkAnnotationBorderStyle style) {
                return LinkMap(link).CreateBorderStyleChangeArgs(style);
            },
            [](const Link& link, double points) { return LinkMap(link).CreateThicknessChangeArgs(points); },
            [](const Link& link, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
                return LinkMap(link).CreateStrokeColorChangeArgs(red, green, blue);
            }};
}

// What a factory needs is looked up when that factory runs, not by this call. The modal view
// factory is set on the view model type itself, so it is not bound to a container or a window.
void RegisterHyperLinkServices(Container& container)
{
    // A panel left for a pick on the page comes back in its modal.
    HyperLinkPanelViewModel::SetModalViewFactory([](std::shared_ptr<HyperLinkPanelViewModel> panel) {
        return std::make_shared<Controls::HyperLinks::HyperLinkModal>(std::move(panel));
    });
    container.Register<Controls::ILinkPromptService, Controls::ModalLinkPrompt>(kHyperLinkWindow, [](const Resolver& r) {
        return std::make_shared<Controls::ModalLinkPrompt>(r.Resolve<Modal::IModalService>());
    });
    container.Register<Controls::HyperLinkSelectionService>(kHyperLinkWindow, [](const Resolver& r) {
        // Resolved once here and copied into the lambdas below, which outlive this call. The
        // resolver r is only a reference to the caller's object, so they must not capture it.
        const auto panelServices = HyperLinkPanelServices(r);
        HyperLinkContextMenuViewModel::Services menuServices{
            r.Resolve<INavigationService>(),
            r.Resolve<IDialogService>(),
            panelServices.CanvasModelUI,
            panelServices.AppSettings,
            r.Resolve<Controls::ILinkPromptService>(),
            r.Resolve<ICampaign>(),
            [panelServices](HyperLinkContextMenuViewModel::Link link, HyperLinkContextMenuViewModel::Editor editor) {
                // This constructor takes an existing link to edit; the one with a page and an
                // area, used further down, is for a link still to be made.
                return std::make_shared<HyperLinkPanelViewModel>(panelServices, std::move(link), std::move(editor));
            },
            LinkLookEdits()};
        // menuServices already carries the panel factory and the look edits, so each menu can be
        // built later with no further resolving.
        return std::make_shared<Controls::HyperLinkSelectionService>(
            r.Resolve<IUIThreadService>(),
            [] { return std::make_shared<Controls::HyperLinks::HyperLinkContextMenu>(); },
            [menuServices](auto link, auto editor, auto viewer, auto option) {
                return std::make_shared<HyperLinkContextMenuViewModel>(menuServices, std::move(link), std::move(editor),
                                                                       std::move(viewer), option);
            });
    });
}

Controls::LinkTool::HyperLinkPanelFactory MakeHyperLinkPanelFactory(const Resolver& r)
{
    const auto services = HyperLinkPanelServices(r);
    return [services](const Controls::HyperLinkPanelOptions& options) -> std::shared_ptr<Modal::IModalContent> {
        // Without a page or an editor the caller gets null instead of a modal, and no panel is
        // built.
        if (!options.Page || !options.Editor)
            return nullptr;
        auto panel = std::make_shared<HyperLinkPanelViewModel>(services, options.Page, options.Area, options.Editor);
        // The tool's look has to be set before the return, because std::move(panel) there leaves
        // this pointer empty.
        panel->SetSelectedColor(options.Color);
        panel->SetSelectedBorderThickness(options.BorderThickness);
        panel->SetSelectedBorderStyle(options.BorderStyle);
        return std::make_shared<Controls::HyperLinks::HyperLinkModal>(std::move(panel));
    };
}

HyperLinkModalShower MakeHyperLinkModalShower(Scope& windowScope)
{
    const auto services = HyperLinkPanelServices(windowScope);
    // The lambda is a coroutine, so page, area and editor are taken by value: they live in its
    // frame, where a reference could dangle after a suspension.
    return [services](std::shared_ptr<Shared::Document::IPage> page, Shared::Types::Geometry::Rectangle2D area,
                      std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor)
               -> Shared::Types::Async::SharedTask<void> {
        // The early co_return completes the task without a modal, so a waiting caller simply
        // carries on.
        if (!page || !editor)
            co_return;
        auto panel = std::make_shared<HyperLinkPanelViewModel>(services, std::move(page), area, std::move(editor));
        auto shown = services.ModalService->ShowModal(
            std::make_shared<Controls::HyperLinks::HyperLinkModal>(std::move(panel)), false);
        co_await std::move(shown);
    };
}

} // namespace Kestrova::Services::AppLaunch
