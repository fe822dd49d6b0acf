/*
 * Wires the window's toolbar into the dependency container and builds its host layer from a window
 * scope. RegisterToolbar stores recipes for two view models, and the toolbar's recipe resolves the
 * edit panel's and hands that same object out on request. CreateToolbarHost later resolves the
 * toolbar's view model from the scope, wraps it in a host view model and passes the utility and
 * calibration bars on as callbacks. RegisterToolbar therefore has to run on the container before a
 * host is created.
 */
#include "Kv.App/Views/Toolbar/ToolbarRegistrations.h"

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/IToolbarOperationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolOptionEditors.h"
#include "Kv.App/Views/Toolbar/Edit/ToolStyleEditors.h"
#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.App/Controls/Toolbar/ToolViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarHostView.h"
#include "Kv.App/Views/Toolbar/ToolbarHostViewModel.h"
#include "Kv.App/Views/Measurement/CalibrationUtilityView.h"
#include "Kv.App/Views/UtilityBar/UtilityBarView.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"
#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolChoiceEditorViews.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditMarkupLibraryViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditSignatureViewModel.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

namespace Kestrova::Views::Toolbar {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

namespace {

// The signature and saved-markup editors, with the window's services.
void AddToolChoiceEditors(ToolEditorFactories& factories, const Resolver& r)
{
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    // The views are registered before the two factories are set, so no editor made by them can
    // come ahead of its view.
    Edit::RegisterToolChoiceEditorViews();
    // The services are resolved once, here, and the factories capture the shared pointers by
    // value. The resolver itself is not captured, so a factory can run long after this call has
    // returned.
    auto ui = r.Resolve<Services::IUIThreadService>();
    auto appModelUI = r.Resolve<AppData::UI::AppModelUI>();
    auto library = r.Resolve<Services::IMarkupLibraryService>();
    // Each call makes a new editor for the tool it is given. The cast to the base type lets
    // editors of different classes share one factory signature.
    factories[ToolEditorKind::MarkupLibrary] = [ui, appModelUI, library](std::shared_ptr<KvPdfTool> tool) {
        return std::static_pointer_cast<Edit::ToolEditorViewModel>(
            std::make_shared<Edit::ToolbarEditMarkupLibraryViewModel>(std::move(tool), appModelUI, ui, library));
    };
    auto downloads = r.Resolve<Cloud::Services::IDownloadService>();
    auto signatures = r.Resolve<Services::Signatures::ISignatureService>();
    auto login = r.Resolve<Services::ILoginService>();
    auto modal = r.Resolve<Services::Modal::IModalService>();
    auto cloud = r.Resolve<AppData::User::IAppCloudState>();
    auto uiThread = r.Resolve<Services::IUIThreadService>();
    factories[ToolEditorKind::Signature] = [=](std::shared_ptr<KvPdfTool> tool) {
        // The selection content is built only when this callback is called with a choice; making
        // the editor does not build it.
        Parts::Dialogs::CreateSignatureSelectionFactory view = [](std::shared_ptr<Parts::Dialogs::CreateSignatureSelectionViewModel> choice) {
            return std::static_pointer_cast<Services::Modal::IModalContent>(
                std::make_shared<Parts::Dialogs::CreateSignatureSelection>(std::move(choice)));
        };
        // The selection view model is created inside the factory, so two signature editors do not
        // share one choice, though they do share the services captured above.
        return std::static_pointer_cast<Edit::ToolEditorViewModel>(std::make_shared<Edit::ToolbarEditSignatureViewModel>(
            downloads, signatures, login, ui, modal, appModelUI, cloud, std::move(tool),
            std::make_shared<Parts::Dialogs::CreateSignatureSelectionViewModel>(cloud, signatures, modal, uiThread),
            std::move(view)));
    };
}

} // namespace

void RegisterToolbar(Container& container)
{
    constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;
    // Runs when a window scope first needs the edit panel's view model. The factory table is
    // filled completely before it is moved into the view model; the local table must not be used
    // after that.
    container.Register<ToolbarEditViewModel>(Window, [](const Resolver& r) {
        ToolEditorFactories factories;
        Edit::AddToolStyleEditors(factories, r.Resolve<AppData::IToolsState>());
        // The services are given by position, so their order has to match the members of
        // ToolOptionEditorServices. The text container is resolved by its interface and cast down;
        // the cast yields null when the registered object is not a TextBoxUIContainer.
        Edit::AddToolOptionEditors(
            factories, Edit::ToolOptionEditorServices{
                           r.Resolve<AppData::IToolsState>(), r.Resolve<AppData::IAppModelApp>(),
                           std::dynamic_pointer_cast<::Kestrova::TextBoxUIContainer>(
                               r.Resolve<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer>()),
                           r.Resolve<Services::IUIThreadService>(), r.Resolve<Services::IFontService>(),
                           r.Resolve<AppData::UI::DocumentHostDisplay>()});
        AddToolChoiceEditors(factories, r);
        return std::make_shared<ToolbarEditViewModel>(r.Resolve<Services::IUIThreadService>(), r.Resolve<ICanvasModelUI>(),
                                                      r.Resolve<AppData::IToolsState>(), std::move(factories));
    });
    // Resolving the toolbar's view model also resolves the edit panel's, so the edit recipe must
    // not in turn ask for ToolbarViewModel, or the two would form a cycle.
    container.Register<ToolbarViewModel>(Window, [](const Resolver& r) {
        auto canvas = r.Resolve<ICanvasModelUI>();
        auto display = r.Resolve<AppData::UI::DocumentHostDisplay>();
        auto tools = r.Resolve<AppData::IToolsState>();
        auto settings = r.Resolve<AppData::Settings::AppSettings>();
        auto ui = r.Resolve<Services::IUIThreadService>();
        auto edit = r.Resolve<ToolbarEditViewModel>();
        // Every item made by this callback gets the same canvas, display, tools, settings and UI
        // thread objects; only the tool differs.
        auto makeItem = [canvas, display, tools, settings, ui](std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool) {
            return std::make_shared<ToolViewModel>(std::move(tool), canvas, display, tools, settings, ui);
        };
        // The last callback returns the edit view model captured above, so repeated calls give one
        // object, kept alive by the callback's own shared pointer.
        return std::make_shared<ToolbarViewModel>(
            r.Resolve<Services::IToolbarOperationService>(), ui, r.Resolve<Services::IUIBannerStackService>(),
            r.Resolve<AppData::AppModelInstance>(), tools,
            r.Resolve<AppData::UI::IToolbarState>(), r.Resolve<AppData::UI::AppModelUI>(), settings, canvas, display,
            makeItem, [edit] { return edit; });
    });
}

void SettleToolbarStart(Scope& windowScope)
{
    // The pointers returned by Resolve are dereferenced in the argument list; as temporaries they
    // last until the call has ended, so the references are valid inside SettleStartState but must
    // not be stored there.
    ToolbarHostView::SettleStartState(*windowScope.Resolve<AppData::Settings::AppSettings>(),
                                      *windowScope.Resolve<Services::IOperatingSystemInfo>(),
                                      *windowScope.Resolve<AppData::Chrome::AppChromeState>(),
                                      *windowScope.Resolve<AppData::UI::AppModelUI>());
}

// Makes a new host view model and a new host view at each call, over the toolbar view model held
// by the scope. The workspace item is passed through and may be null.
std::unique_ptr<ToolbarHostView> CreateToolbarHost(const std::shared_ptr<Scope>& windowScope,
                                                   std::shared_ptr<Workspace::WorkspaceOperationsViewItem> workspaceItem)
{
    // These three are kept as locals because both the host view model and the host view need them:
    // the first gets copies, and the view at the end takes the locals themselves by move.
    auto appModelUI = windowScope->Resolve<AppData::UI::AppModelUI>();
    auto chrome = windowScope->Resolve<AppData::Chrome::AppChromeState>();
    auto settings = windowScope->Resolve<AppData::Settings::AppSettings>();
    auto viewModel = std::make_shared<ToolbarHostViewModel>(appModelUI, chrome, settings,
                                                            windowScope->Resolve<Services::IUIThreadService>(),
                                                            std::move(workspaceItem), windowScope->Resolve<ToolbarViewModel>());
    // The callbacks hold the scope weakly, so a host that keeps them does not keep the window's
    // services alive. Once the scope is gone they return null instead of an item.
    std::weak_ptr<Scope> scope = windowScope;
    auto calibrationBar = [scope]() -> QQuickItem* {
        auto live = scope.lock();
        return live ? live->Resolve<Measurement::CalibrationUtilityView>()->Item() : nullptr;
    };
    auto utilityBar = [scope]() -> QQuickItem* {
        auto live = scope.lock();
        return live ? live->Resolve<UtilityBar::UtilityBarView>()->Item() : nullptr;
    };
    // The utility bar callback comes before the calibration bar one. Both have the same signature,
    // so their order in this call is what tells them apart.
    return std::make_unique<ToolbarHostView>(
        windowScope->Resolve<Services::IOperatingSystemInfo>(),
        windowScope->Resolve<Services::WindowManagement::IApplicationWindowFacade>(),
        windowScope->Resolve<Services::WindowManagement::IWindowTitleBarFacade>(), std::move(appModelUI), std::move(chrome),
        std::move(settings), std::move(viewModel), std::move(utilityBar), std::move(calibrationBar));
}

} // namespace Kestrova::Views::Toolbar
