/*
 * Teaches the container how to build the picker, its pages and the template dialogs, and gives the
 * settings screen a maker for its template page. Most view models are new per request, while the
 * rename and delete ones are shared within a modal, so the picker and its pages work with the same
 * pair. Things needed later are passed as factories holding weak pointers, which look up the scope
 * or the open modal when called.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerRegistrations.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/TemplateCreatedSuccessViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCustomViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateGridsNGraphsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateMusicViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateNotetakingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateOverviewViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageViews.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
using ThemeApplicator = ::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
using TemplateService = ::Kestrova::Services::CustomTemplate::IDocumentTemplateService;
using CreateTemplate::CreateTemplateView;
using CreateTemplate::CreateTemplateViewModel;
using CreateTemplate::DeleteTemplateViewModel;
using CreateTemplate::EditTemplateViewModel;
using CreateTemplate::TemplateCreatedSuccessView;
using CreateTemplate::TemplateCreatedSuccessViewModel;
using ::Kestrova::Services::Modal::IModalContent;
using ::Kestrova::Services::Modal::IModalService;

namespace {

// Made when asked for, in the scope that asks: the page shown in a modal
// gets that modal's frame and dialogs.
template <typename T>
std::function<std::shared_ptr<T>()> TemplatePageFactory(const Resolver& r)
{
    // Held weakly: a view model keeps its factory, and a strong pointer would let that view model
    // keep the whole scope alive.
    const std::weak_ptr<Scope> scope = r.CurrentScope().weak_from_this();
    return [scope]() -> std::shared_ptr<T> {
        const auto current = scope.lock();
        // Null once the scope has gone, so callers have to check the result, as
        // SyncSelectedTemplate does.
        return current ? current->Resolve<T>() : nullptr;
    };
}

// Builds the confirmation shown after a template is made. The modal's scope is looked up at each
// call, not when the factory is made, because a different modal may be open by then.
CreateTemplateViewModel::TemplateCreatedSuccessPageFactory TemplateCreatedSuccessFactory(const Resolver& r)
{
    // The service is resolved now but held weakly, so the factory does not prolong its life.
    const std::weak_ptr<IModalService> modals = r.Resolve<IModalService>();
    return [modals]() -> std::shared_ptr<IModalContent> {
        // The frame that is open when the template has been made.
        const auto service = std::dynamic_pointer_cast<::Kestrova::Services::Modal::ModalService>(modals.lock());
        // Also null when the service is gone or is not a ModalService, since the cast then gives
        // null.
        const auto scope = service ? service->ModalScope() : nullptr;
        // With no modal scope there is no frame to host the confirmation, so no page is made.
        if (!scope)
            return nullptr;
        auto viewModel = scope->Resolve<TemplateCreatedSuccessViewModel>();
        // Resolved through the same scope as the view model, so both belong to the open modal.
        viewModel->SetHostViewModal(scope->Resolve<::Kestrova::Services::Modal::ClosableModalViewModel>());
        return std::make_shared<TemplateCreatedSuccessView>(std::move(viewModel));
    };
}

// The settings screen's page: the list 460 wide with its own dialogs.
struct SettingsTemplatePage
{
    std::unique_ptr<TemplateCustomView> Page;
    std::unique_ptr<CreateTemplate::EditTemplateView> Edit;
    std::unique_ptr<CreateTemplate::DeleteTemplateView> Delete;

    // Both dialogs are built inside the page's item, so they must go before it. Spelling the order
    // out keeps it right even if the members are rearranged.
    ~SettingsTemplatePage()
    {
        Edit.reset();
        Delete.reset();
        Page.reset();
    }
};

// Builds the page without a view model first, then hands it over as data context, which selects
// the narrower grid. The dialogs are added only when there is both a view model and a loaded face.
Parts::Settings::SettingsPageFace MakeSettingsTemplatePage(const Parts::Settings::SettingsPageViews::PagePtr& page)
{
    // A settings page of another type gives null here; the face is then still returned, but
    // without data or dialogs.
    auto viewModel = std::dynamic_pointer_cast<TemplateCustomViewModel>(page);
    auto& engine = *::Kestrova::Shared::Services::Controls::TemplateEngine::For(nullptr);
    auto made = std::make_shared<SettingsTemplatePage>();
    made->Page = std::make_unique<TemplateCustomView>(engine);
    // Passed as a copy, because the dialogs below still need the pointer.
    made->Page->SetDataContext(viewModel);
    if (viewModel && made->Page->Item()) {
        made->Edit = std::make_unique<CreateTemplate::EditTemplateView>(engine, made->Page->Item());
        made->Edit->SetViewModel(viewModel->EditTemplateViewModel());
        made->Delete = std::make_unique<CreateTemplate::DeleteTemplateView>(engine, made->Page->Item());
        made->Delete->SetViewModel(viewModel->DeleteTemplateViewModel());
    }
    // The first member shares ownership of the page and dialogs, so whoever keeps the result keeps
    // them alive along with the item.
    return {made, made->Page->Item()};
}

} // namespace

// Only records how things are made; the view models and views are built when they are asked for.
void RegisterTemplatePicker(Container& container)
{
    // One instance per modal: the picker hands these same two view models to its pages and to its
    // dialogs, so a page's rename request reaches the dialog on screen.
    const Lifetime perModal = Lifetime::Scoped(ContainerScope::Modal);
    container.Register<EditTemplateViewModel>(perModal, [](const Resolver& r) {
        return std::make_shared<EditTemplateViewModel>(r.Resolve<ThemeApplicator>(), r.Resolve<TemplateService>());
    });
    container.Register<DeleteTemplateViewModel>(perModal, [](const Resolver& r) {
        return std::make_shared<DeleteTemplateViewModel>(r.Resolve<ThemeApplicator>());
    });
    container.Register<TemplateCreatedSuccessViewModel>(Lifetime::PerRequest());
    // Every dependency is resolved at once except the confirmation page, which comes as a factory
    // because it is needed only after a template is made.
    container.Register<CreateTemplateViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<CreateTemplateViewModel>(
            r.Resolve<ThemeApplicator>(), r.Resolve<::Kestrova::Services::IDialogService>(),
            r.Resolve<::Kestrova::Services::IFiles>(), r.Resolve<::Kestrova::Services::IPdfFileService>(),
            r.Resolve<::Kestrova::Services::IThumbnailDumpService>(), r.Resolve<::Kestrova::Services::ILoginService>(),
            r.Resolve<IModalService>(), r.Resolve<::Kestrova::Services::IUIThreadService>(),
            r.Resolve<AppData::User::AppUserState>(), r.Resolve<TemplateService>(), TemplateCreatedSuccessFactory(r));
    });
    // The view model comes from the caller, not from the container, so the view shows exactly the
    // one it is given.
    container.RegisterFactory<CreateTemplateView, CreateTemplateView, std::shared_ptr<CreateTemplateViewModel>>(
        Lifetime::PerRequest(), [](const Resolver&, std::shared_ptr<CreateTemplateViewModel> viewModel) {
            return std::make_shared<CreateTemplateView>(std::move(viewModel));
        });
    // Captures nothing, so it can be copied into both registrations below and called long after
    // this function returns.
    const auto createTemplateView = [](std::shared_ptr<CreateTemplateViewModel> viewModel) -> std::shared_ptr<IModalContent> {
        return std::make_shared<CreateTemplateView>(std::move(viewModel));
    };
    // The creation dialog's view model comes as a factory, so each opening can start with a new
    // one.
    container.Register<TemplateOverviewViewModel>(Lifetime::PerRequest(), [createTemplateView](const Resolver& r) {
        return TemplateOverviewViewModel::Create(
            r.Resolve<ThemeApplicator>(), r.Resolve<::Kestrova::Services::ILoginService>(), r.Resolve<TemplateService>(),
            r.Resolve<IModalService>(), r.Resolve<::Kestrova::Services::IUIThreadService>(),
            r.Resolve<AppData::IAppModelApp>(), r.Resolve<AppData::User::AppUserState>(),
            TemplatePageFactory<CreateTemplateViewModel>(r), createTemplateView);
    });
    // Takes the same pair of creation factories as the overview, but is registered with a
    // disposable per-request lifetime.
    container.Register<TemplateCustomViewModel>(Lifetime::PerRequestDisposable(), [createTemplateView](const Resolver& r) {
        return TemplateCustomViewModel::Create(
            r.Resolve<ThemeApplicator>(), r.Resolve<::Kestrova::Services::ILoginService>(), r.Resolve<IModalService>(),
            r.Resolve<::Kestrova::Services::IUIThreadService>(), r.Resolve<TemplateService>(),
            r.Resolve<AppData::User::AppUserState>(), TemplatePageFactory<CreateTemplateViewModel>(r), createTemplateView);
    });
    // The five section pages come as factories, so choosing a section makes a new view model and
    // unvisited sections cost nothing. The two dialog view models come as instances, shared by
    // those pages.
    container.Register<TemplatePickerViewModel>(Lifetime::PerRequest(), [](const Resolver& r) {
        return std::make_shared<TemplatePickerViewModel>(
            r.Resolve<ThemeApplicator>(), r.Resolve<AppData::IAppModelApp>(), TemplatePageFactory<TemplateOverviewViewModel>(r),
            TemplatePageFactory<TemplateNotetakingViewModel>(r), TemplatePageFactory<TemplateGridsNGraphsViewModel>(r),
            TemplatePageFactory<TemplateMusicViewModel>(r), TemplatePageFactory<TemplateCustomViewModel>(r),
            r.Resolve<EditTemplateViewModel>(), r.Resolve<DeleteTemplateViewModel>());
    });
    container.RegisterFactory<TemplatePickerView, TemplatePickerView, std::shared_ptr<TemplatePickerViewModel>>(
        Lifetime::PerRequest(), [](const Resolver&, std::shared_ptr<TemplatePickerViewModel> viewModel) {
            return std::make_shared<TemplatePickerView>(std::move(viewModel));
        });
    // A static registration outside the container: the maker is stored under the view type and
    // receives its view model when it is called.
    Parts::Settings::SettingsPageViews::Register(::Kestrova::Framework::Views::ViewType::DocumentTemplate,
                                                 MakeSettingsTemplatePage);
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
