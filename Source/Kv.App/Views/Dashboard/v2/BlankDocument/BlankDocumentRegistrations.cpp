/*
 * Tells the container how to build the view models behind the new-document dialogs, with a recipe
 * for each that resolves its services when the view model is asked for. The colour picker is put
 * together from two smaller view models that have recipes of their own. The dialogs that open
 * pickers are not given finished pickers but the functions from MakePickerPages, so a picker is
 * built only when one is opened. Insert-pages differs from the rest in that its recipe also takes
 * values from the caller.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentRegistrations.h"

#include "Kv.App/Services/Contracts/ICameraService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageColorPickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageCustomColorViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageStandardColorViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentViewModel.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
namespace Svc = ::Kestrova::Services;
using ThemeApplicator = ::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
using TemplateService = Svc::CustomTemplate::IDocumentTemplateService;

namespace {

// Pickers are made in the scope that opens them: the modal's.
PickerPages MakePickerPages(const Resolver& r)
{
    // Held weakly, so a view model that stores these functions does not keep the scope alive. The
    // weak pointer is filled only if the scope is itself owned by a shared_ptr.
    const std::weak_ptr<Scope> scope = r.CurrentScope().weak_from_this();
    PickerPages pages;
    // Captures the scope and not r: the resolver is only borrowed for this call, while the
    // function runs later, when the user opens a picker. Once the scope is gone it returns null,
    // and BlankDocumentViewModel then opens nothing.
    pages.ColorPickers = [scope]() -> std::shared_ptr<PageColorPickerViewModel> {
        const auto current = scope.lock();
        return current ? current->Resolve<PageColorPickerViewModel>() : nullptr;
    };
    // Same rule as for the colour picker: resolved anew at each call, null after the scope has
    // ended.
    pages.TemplatePickers = [scope]() -> std::shared_ptr<PickerPages::TemplatePicker> {
        const auto current = scope.lock();
        return current ? current->Resolve<PickerPages::TemplatePicker>() : nullptr;
    };
    // The view functions need no scope, as they only wrap the picker they are handed. Through them
    // a view model can show a page while knowing nothing but IModalContent, and the view takes
    // over the caller's share of the picker.
    pages.ColorPickerView = [](std::shared_ptr<PageColorPickerViewModel> picker) -> std::shared_ptr<Svc::Modal::IModalContent> {
        return std::make_shared<PageColorPickerView>(std::move(picker));
    };
    pages.TemplatePickerView = [](std::shared_ptr<PickerPages::TemplatePicker> picker) -> std::shared_ptr<Svc::Modal::IModalContent> {
        return std::make_shared<PageTemplatePicker::TemplatePickerView>(std::move(picker));
    };
    return pages;
}

} // namespace

void RegisterNewDocuments(Container& container)
{
    // This recipe and the next one serve the colour picker below, which resolves both and receives
    // them as its parts.
    container.Register<PageStandardColorViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<PageStandardColorViewModel>(r.Resolve<ThemeApplicator>(), r.Resolve<TemplateService>(),
                                                            r.Resolve<Svc::Modal::IModalService>());
    });
    container.Register<PageCustomColorViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<PageCustomColorViewModel>(r.Resolve<ThemeApplicator>(), r.Resolve<TemplateService>(),
                                                          r.Resolve<Svc::Modal::IModalService>());
    });
    // Both parts come from the same resolver as the picker itself, so they are built in the scope
    // the picker was opened in.
    container.Register<PageColorPickerViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<PageColorPickerViewModel>(r.Resolve<ThemeApplicator>(), r.Resolve<PageStandardColorViewModel>(),
                                                          r.Resolve<PageCustomColorViewModel>());
    });
    // The services travel in a struct filled by field name, so their order here does not matter.
    // The constructor checks each of them for null except Pickers, so a service added here needs
    // its own check there.
    container.Register<BlankDocumentViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        BlankDocumentViewModel::Services services;
        services.DocumentHostService = r.Resolve<Svc::IDocumentHostService>();
        services.DocumentController = r.Resolve<Svc::IDocumentsController>();
        services.ParentWindowService = r.Resolve<Svc::IWorkspaceService>();
        services.ThemeApplicatorService = r.Resolve<ThemeApplicator>();
        services.DocumentTemplateService = r.Resolve<TemplateService>();
        services.ModalService = r.Resolve<Svc::Modal::IModalService>();
        services.UIThreadService = r.Resolve<Svc::IUIThreadService>();
        services.Analytics = r.Resolve<Svc::IAnalytics>();
        services.Campaign = r.Resolve<Svc::ICampaign>();
        services.AppSettings = r.Resolve<AppData::Settings::AppSettings>();
        services.CanvasSettings = r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>();
        services.Screen = r.Resolve<AppData::UI::ActiveScreenState>();
        services.Dialogs = r.Resolve<Svc::IDialogService>();
        // Made from this resolver, which ties the dialog's pickers to the scope the dialog was
        // resolved in.
        services.Pickers = MakePickerPages(r);
        // Goes through Create and not make_shared, because Create also starts loading the saved
        // defaults and subscribes to changes once the object has an owner.
        return BlankDocumentViewModel::Create(std::move(services));
    });
    using CreateTemplate::InsertPageTargetItem;
    using CreateTemplate::InsertTemplateViewModel;
    // The types after the first two are the values the caller passes when asking for the view
    // model: two callbacks that do the inserting, the list of target pages and the one selected.
    // The lambda must take them after the resolver in exactly this order.
    container.RegisterFactory<InsertTemplateViewModel, InsertTemplateViewModel, InsertTemplateViewModel::DoImportTemplatePages,
                              InsertTemplateViewModel::DoAddBlankPages, QList<InsertPageTargetItem>, InsertPageTargetItem>(
        Lifetime::PerRequest(),
        [](const Resolver& r, InsertTemplateViewModel::DoImportTemplatePages importPages,
           InsertTemplateViewModel::DoAddBlankPages addPages, QList<InsertPageTargetItem> pages, InsertPageTargetItem selected) {
            // These arguments go by position, services and caller's values mixed, so a change to
            // the constructor's order has to be repeated here. The caller's values are moved, as
            // the recipe has no further use for them.
            return std::make_shared<InsertTemplateViewModel>(
                r.Resolve<ThemeApplicator>(), r.Resolve<AppData::Settings::AppSettings>(), r.Resolve<TemplateService>(),
                r.Resolve<Svc::Modal::IModalService>(), r.Resolve<Svc::IUIThreadService>(), std::move(importPages),
                std::move(addPages), std::move(pages), std::move(selected), MakePickerPages(r), r.Resolve<Svc::IDialogService>());
        });
    // Filled by field name like the blank-document recipe, but without picker functions. The
    // window is not passed as a service; only its upload is, wrapped in a function.
    container.Register<NewDocument::NewDocumentViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        NewDocument::NewDocumentViewModel::Services services;
        services.LoginService = r.Resolve<Svc::ILoginService>();
        services.OperatingSystemInfo = r.Resolve<Svc::IOperatingSystemInfo>();
        services.DocumentHostService = r.Resolve<Svc::IDocumentHostService>();
        services.DocumentController = r.Resolve<Svc::IDocumentsController>();
        services.FilesController = r.Resolve<Svc::IFiles>();
        services.ModalService = r.Resolve<Svc::Modal::IModalService>();
        services.ParentWindowService = r.Resolve<Svc::IWorkspaceService>();
        services.UIThreadService = r.Resolve<Svc::IUIThreadService>();
        services.AppModel = r.Resolve<AppData::IAppModelApp>();
        services.Screen = r.Resolve<AppData::UI::ActiveScreenState>();
        services.User = r.Resolve<AppData::User::AppUserState>();
        services.WindowRegistrar = r.Resolve<AppData::Window::IAppModelWindowRegistrar>();
        services.Camera = r.Resolve<Svc::ICameraService>();
        services.Analytics = r.Resolve<Svc::IAnalytics>();
        services.Campaign = r.Resolve<Svc::ICampaign>();
        services.Dialogs = r.Resolve<Svc::IDialogService>();
        services.Settings = r.Resolve<AppData::Settings::AppSettings>();
        // The window's own upload, as its tabs' upload button runs it; held
        // weakly, as the window outlives the menu.
        services.UploadFile = [main = std::weak_ptr<Workspace::IMain>(r.Resolve<Workspace::IMain>())](QUuid docId) {
            // The lock holds the window while the upload is started. If the window has gone, the
            // call does nothing and reports nothing.
            if (const auto window = main.lock())
                Shared::Types::Async::FireAndForget(window->UploadFile(docId), QStringLiteral("Unable to upload"));
        };
        return NewDocument::NewDocumentViewModel::Create(std::move(services));
    });
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
