/*
 * Runs the picker's first page: the standard lists are filled in the constructor, while the custom
 * list is loaded asynchronously from the template service and rebuilt when that service announces
 * a change. Create builds the page and starts Initialize, which shows what the service already
 * holds, refreshes from the cloud and shows the result. Rebuilds go through SynchronizeTemplates,
 * where a generation counter lets the newest run win and the UI thread service publishes the list.
 * Commands pass adding, renaming and deleting to helpers and turn their outcomes into
 * ErrorMessage. Coroutines hold a shared pointer to the page, so it must be owned by one.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateOverviewViewModel.h"

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplateEditing.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCreation.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::RelayCommand;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

// Construction and loading are separate steps because Initialize calls shared_from_this, which
// works only once a shared_ptr owns the object; inside the constructor it would throw
// std::bad_weak_ptr.
std::shared_ptr<TemplateOverviewViewModel> TemplateOverviewViewModel::Create(
    std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<Services::ILoginService> loginService,
    std::shared_ptr<TemplateService> documentTemplateService, std::shared_ptr<Services::Modal::IModalService> modalService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService, std::shared_ptr<AppData::IAppModelApp> appModelApp,
    std::shared_ptr<AppData::User::AppUserState> appUserState, CreateTemplateViewModelFactory createTemplateViewModelFactory,
    CreateTemplateViewFactory createTemplateViewFactory)
{
    auto viewModel = std::make_shared<TemplateOverviewViewModel>(
        PrivateToken{}, std::move(themeApplicatorService), std::move(loginService), std::move(documentTemplateService),
        std::move(modalService), std::move(uiThreadService), std::move(appModelApp), std::move(appUserState),
        std::move(createTemplateViewModelFactory), std::move(createTemplateViewFactory));
    auto loading = viewModel->Initialize();
    // The caller gets the page without waiting for the load, so the custom list can still be empty
    // at that moment and fills in later.
    FireAndForget(std::move(loading), QStringLiteral("Unable to load the custom templates"));
    return viewModel;
}

TemplateOverviewViewModel::TemplateOverviewViewModel(
    PrivateToken, std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<Services::ILoginService> loginService,
    std::shared_ptr<TemplateService> documentTemplateService, std::shared_ptr<Services::Modal::IModalService> modalService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService, std::shared_ptr<AppData::IAppModelApp> appModelApp,
    std::shared_ptr<AppData::User::AppUserState> appUserState, CreateTemplateViewModelFactory createTemplateViewModelFactory,
    CreateTemplateViewFactory createTemplateViewFactory)
    : _themeApplicatorService(std::move(themeApplicatorService))
    , _loginService(std::move(loginService))
    , _documentTemplateService(std::move(documentTemplateService))
    , _modalService(std::move(modalService))
    , _uiThreadService(std::move(uiThreadService))
    , _appModelApp(std::move(appModelApp))
    , _appUserState(std::move(appUserState))
    , _createTemplateViewModelFactory(std::move(createTemplateViewModelFactory))
    , _createTemplateViewFactory(std::move(createTemplateViewFactory))
{
    // These three are dereferenced later without another test. The template and login services may
    // be null and are tested where they are used: without the first the custom list stays empty,
    // without the second signing in only closes the dialog.
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_appModelApp, "appModelApp");
    // The commands capture a plain this, which holds because the page owns them; code that keeps a
    // reference to a command must not outlive the page.
    _viewAllGridsAndGraphsCommand = std::make_unique<RelayCommand<void>>([this] { DoViewAllGridsAndGraphs(); });
    _viewAllCustomCommand = std::make_unique<RelayCommand<void>>([this] { DoViewAllCustom(); });
    _addTemplateCommand = std::make_unique<RelayCommand<void>>([this] { DoAddTemplate(); });
    _loginCommand = std::make_unique<RelayCommand<void>>([this] { DoLogin(); });
    // The command starts the rename and returns without its outcome; DoRenameTemplate reports a
    // refusal through ErrorMessage.
    _renameTemplateCommand = std::make_unique<RelayCommand<HolderPtr>>([this](const HolderPtr& holder) {
        auto renaming = DoRenameTemplate(holder);
        FireAndForget(std::move(renaming), QStringLiteral("Unable to rename the template"));
    });
    _deleteTemplateCommand = std::make_unique<RelayCommand<HolderPtr>>([this](const HolderPtr& holder) {
        auto deleting = DoDeleteTemplate(holder);
        FireAndForget(std::move(deleting), QStringLiteral("Unable to delete the template"));
    });

    NotetakingsOverlayHolders().AddRange(GetOverlayHolders(NotetakingPatterns()));
    // Only the first four patterns appear here, and mid simply returns fewer if the list is
    // shorter. The view-all command leads to the rest.
    GridsAndGraphsOverlayHolders().AddRange(GetOverlayHolders(GridsAndGraphsPatterns().mid(0, GridsAndGraphsShown)));
    MusicsOverlayHolders().AddRange(GetOverlayHolders(MusicPatterns()));
    // The custom list must exist before anything reads it, as CustomSelectedIndex and the
    // publishing step dereference it without a null test.
    SetCustomOverlayHolders(std::make_shared<HolderList>());
    // A page made before the account says it is signed in must not ask a
    // signed-in user to sign in, nor keep the templates of one who left.
    _isLoggedIn = SignInFollower::IsLoggedIn(_appUserState);
    // The weak pointer is fetched through a lambda because weak_from_this is still empty during
    // construction; it yields a usable pointer only after Create has its shared_ptr.
    _signIn.Start(
        _appUserState, _uiThreadService, [this] { return weak_from_this(); },
        [this](bool isLoggedIn) { SetValue(_isLoggedIn, isLoggedIn, "IsLoggedIn"); });
    // The lists follow the pick by their indexes.
    _selectionChanged = PropertyChanged.Subscribe([this](const QString& name) {
        // The four index names raised below also arrive here, and this test stops them from
        // raising each other.
        if (name != u"SelectedHolder")
            return;
        // All four are raised because a single pick is shared by the lists: moving it from a music
        // template to a grid changes the index of both.
        for (const char* index :
             {"NotetakingSelectedIndex", "GridsAndGraphsSelectedIndex", "MusicSelectedIndex", "CustomSelectedIndex"})
            RaisePropertyChanged(index);
    });
}

TemplateOverviewViewModel::~TemplateOverviewViewModel()
{
    // Both handlers capture a plain this, so they are cut off before any member they use is
    // destroyed.
    _serviceSubscription.Disconnect();
    _addingSubscription.Disconnect();
}

bool TemplateOverviewViewModel::IsStoreAndShareAvailable() const
{
    return _appModelApp->IsStoreAndShareAvailable();
}

void TemplateOverviewViewModel::SubscribeEvents()
{
    // A second call while connected does nothing, so the handler is not registered twice and no
    // extra rebuild starts.
    if (!_documentTemplateService || _serviceSubscription.IsConnected())
        return;
    _serviceSubscription = _documentTemplateService->PropertyChanged.Subscribe(
        [this](const QString& name) { OnDocumentTemplateServicePropertyChanged(name); });
    // The templates may have changed while nobody listened: the refresh of
    // the first load can end before the cache's list reaches the service.
    StartSynchronizing();
}

void TemplateOverviewViewModel::UnSubsribeEvents()
{
    // Leaves _addingSubscription connected on purpose of its separate lifetime: a template created
    // while the view is unloaded still reaches the page.
    _serviceSubscription.Disconnect();
}

SharedTask<void> TemplateOverviewViewModel::Initialize()
{
    // Keeps the page alive while the coroutine is suspended; a member coroutine itself holds only
    // a plain this.
    auto self = shared_from_this();
    if (!_documentTemplateService)
        co_return;
    try {
        // Templates already held are shown first, so the user need not wait for the cloud. With
        // nothing held this pass is skipped and the list appears after the refresh.
        if (!_documentTemplateService->DocumentTemplates().isEmpty()) {
            auto synchronizing = SynchronizeTemplates();
            co_await std::move(synchronizing);
        }
        auto refreshing = _documentTemplateService->RefreshCloudTemplates();
        co_await std::move(refreshing);
        // What the refresh brought while the view was not listening yet.
        auto synchronizing = SynchronizeTemplates();
        co_await std::move(synchronizing);
    } catch (...) {
        // A failure in any of the steps ends here. If the refresh fails, a list published by the
        // first pass stays visible beside the message.
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to load the custom templates")).Write();
        SetErrorMessage(Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplatesLoadFailed")));
    }
}

// Needs a non-null template service, which the callers ensure: Initialize and SubscribeEvents test
// it, and the change handler is only connected to an existing one.
SharedTask<void> TemplateOverviewViewModel::SynchronizeTemplates()
{
    auto self = shared_from_this();
    // Starting a run makes older ones stale. If run 1 is waiting when run 2 starts, the counter
    // becomes 2, and run 1 finds its own 1 no longer matches and stops.
    const auto generation = ++_syncGeneration;
    const auto& held = _documentTemplateService->DocumentTemplates();
    // Five held templates give false and all five are shown; six give true and only four are
    // requested below.
    const bool more = held.size() > MaxDisplayTemplates;
    SetValue(_isCustomTemplatesGreaterThanMaxDisplay, more, "IsCustomTemplatesGreaterThanMaxDisplay");
    // The copy is taken before the first co_await because held may refer to the service's own
    // list, which can change while this run is suspended.
    const auto snapshot = more ? _documentTemplateService->GetDocumentTemplates(GridsAndGraphsShown) : held;
    QList<HolderPtr> holders;
    for (const auto& documentTemplate : snapshot) {
        auto making = CustomTemplateEditing::MakeHolder(documentTemplate, _documentTemplateService);
        // A template that yields no holder is skipped, so the page can show fewer entries than the
        // snapshot has.
        if (auto holder = co_await std::move(making))
            holders.append(std::move(holder));
        // Checked after each wait, so an overtaken run does not go on making holders that nobody
        // will see.
        if (generation != _syncGeneration)
            co_return;
    }
    // The lambda owns its copies of self and holders, so it stays valid whenever the UI thread
    // gets to it.
    auto publishing = _uiThreadService->InvokeAsync([self, generation, holders] {
        // Tested again because a newer run may have started between queuing this call and running
        // it. It also covers an empty snapshot, for which the loop above never tests.
        if (generation != self->_syncGeneration)
            return;
        // The existing list object is changed in place rather than replaced, so a view bound to it
        // keeps its binding.
        auto& list = *self->CustomOverlayHolders();
        list.Clear();
        // Judged by the holders made, not the templates held: two templates that both yield no
        // holder leave this false.
        self->SetValue(self->_hasCustomTemplates, !holders.isEmpty(), "HasCustomTemplates");
        if (!holders.isEmpty())
            list.AddRange(holders);
    });
    co_await std::move(publishing);
}

void TemplateOverviewViewModel::StartSynchronizing()
{
    auto self = shared_from_this();
    // The page comes in as a parameter because parameters are copied into the coroutine frame. A
    // capture would live in the lambda object, which is gone once this function returns, while the
    // coroutine may still be suspended.
    auto run = [](std::shared_ptr<TemplateOverviewViewModel> page) -> SharedTask<void> {
        try {
            auto synchronizing = page->SynchronizeTemplates();
            co_await std::move(synchronizing);
        } catch (...) {
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to show the custom templates")).Write();
            page->SetErrorMessage(Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplatesLoadFailed")));
        }
    };
    auto running = run(std::move(self));
    FireAndForget(std::move(running), QStringLiteral("Unable to show the custom templates"));
}

// Serves both the view's subscription and the one made while adding. If both are connected, one
// change may start two runs, and the generation counter lets only the later one publish.
void TemplateOverviewViewModel::OnDocumentTemplateServicePropertyChanged(const QString& propertyName)
{
    if (propertyName == u"AddedTemplate") {
        // The template made under the creation dialog has arrived.
        _addingSubscription.Disconnect();
        StartSynchronizing();
    } else if (propertyName == u"RemovedTemplateId" || propertyName == u"DocumentTemplates") {
        // Other property names are ignored, so unrelated changes of the service do not rebuild the
        // list.
        StartSynchronizing();
    }
}

void TemplateOverviewViewModel::DoViewAllGridsAndGraphs()
{
    // Without an action set the command quietly does nothing.
    if (_viewSectionAction)
        _viewSectionAction(GridsAndGraphsSection);
}

void TemplateOverviewViewModel::DoViewAllCustom()
{
    if (_viewSectionAction)
        _viewSectionAction(CustomSection);
}

void TemplateOverviewViewModel::DoAddTemplate()
{
    const TemplateCreation::Needs needs{_appUserState, _loginService, _modalService, _createTemplateViewModelFactory,
                                        _createTemplateViewFactory};
    // The callback connects at most once, so opening the dialog repeatedly does not pile up
    // handlers. Without a template service there is nothing to listen to and it is skipped.
    const auto outcome = TemplateCreation::SignInThenCreate(needs, [this] {
        // The page still hears of the template made in the dialog.
        if (!_addingSubscription.IsConnected() && _documentTemplateService) {
            _addingSubscription = _documentTemplateService->PropertyChanged.Subscribe(
                [this](const QString& name) { OnDocumentTemplateServicePropertyChanged(name); });
        }
    });
    // Only Failed produces a message; other outcomes leave the current one as it is.
    if (outcome == TemplateCreationOutcome::Failed)
        SetErrorMessage(Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplateCreationUnavailable")));
}

void TemplateOverviewViewModel::DoLogin()
{
    // The open dialog is closed before the login starts, and also when there is no login service.
    _modalService->Close();
    if (_loginService) {
        auto login = _loginService->Login();
        FireAndForget(std::move(login), QStringLiteral("Unable to sign in"));
    }
}

SharedTask<void> TemplateOverviewViewModel::DoRenameTemplate(HolderPtr holder)
{
    // Keeps the page alive until the helper finishes, since the outcome is written to it
    // afterwards.
    auto self = shared_from_this();
    auto renaming = CustomTemplateEditing::Rename(_editTemplateViewModel, std::move(holder), _documentTemplateService);
    const auto outcome = co_await std::move(renaming);
    // An outcome other than Refused stores an empty text, which clears the message of an earlier
    // failure.
    SetErrorMessage(outcome == TemplateEditOutcome::Refused
                        ? Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplateRenameFailed"))
                        : QString());
}

SharedTask<void> TemplateOverviewViewModel::DoDeleteTemplate(HolderPtr holder)
{
    auto self = shared_from_this();
    // The helper receives the displayed list as well as the service, unlike the rename, which
    // needs only the holder and the service.
    auto deleting =
        CustomTemplateEditing::Delete(_deleteTemplateViewModel, std::move(holder), CustomOverlayHolders(), _documentTemplateService);
    const auto outcome = co_await std::move(deleting);
    SetErrorMessage(outcome == TemplateEditOutcome::Refused
                        ? Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplateDeleteFailed"))
                        : QString());
    if (outcome == TemplateEditOutcome::Refused)
        SetValue(_hasCustomTemplates, CustomOverlayHolders()->Count() > 0, "HasCustomTemplates");
}

const Shared::Foundation::Qml::BindingTable<TemplateOverviewViewModel>& TemplateOverviewViewModel::Bindings()
{
    using VM = TemplateOverviewViewModel;
    // The names must match those passed to SetValue and RaisePropertyChanged, or the view would
    // miss changes. The custom list is handed out as the pointer the page holds, the standard ones
    // as references to lists.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .List("NotetakingsOverlayHolders", [](VM& vm) -> HolderList& { return vm.NotetakingsOverlayHolders(); }, HolderRoles())
            .List("GridsAndGraphsOverlayHolders", [](VM& vm) -> HolderList& { return vm.GridsAndGraphsOverlayHolders(); },
                  HolderRoles())
            .List("MusicsOverlayHolders", [](VM& vm) -> HolderList& { return vm.MusicsOverlayHolders(); }, HolderRoles())
            .List("CustomOverlayHolders", [](VM& vm) { return vm.CustomOverlayHolders(); }, HolderRoles())
            .Property("NotetakingSelectedIndex", &VM::NotetakingSelectedIndex, &VM::SetNotetakingSelectedIndex)
            .Property("GridsAndGraphsSelectedIndex", &VM::GridsAndGraphsSelectedIndex, &VM::SetGridsAndGraphsSelectedIndex)
            .Property("MusicSelectedIndex", &VM::MusicSelectedIndex, &VM::SetMusicSelectedIndex)
            .Property("CustomSelectedIndex", &VM::CustomSelectedIndex, &VM::SetCustomSelectedIndex)
            .Property("IsStoreAndShareAvailable", &VM::IsStoreAndShareAvailable)
            .Property("IsLoggedIn", &VM::IsLoggedIn)
            .Property("HasCustomTemplates", &VM::HasCustomTemplates)
            .Property("IsCustomTemplatesGreaterThanMaxDisplay", &VM::IsCustomTemplatesGreaterThanMaxDisplay)
            .Property("ErrorMessage", &VM::ErrorMessage)
            .Command("ViewAllGridsAndGraphsCommand", &VM::ViewAllGridsAndGraphsCommand)
            .Command("ViewAllCustomCommand", &VM::ViewAllCustomCommand)
            .Command("AddTemplateCommand", &VM::AddTemplateCommand)
            .Command("LoginCommand", &VM::LoginCommand)
            .Command("RenameTemplateCommand", &VM::RenameTemplateCommand)
            .Command("DeleteTemplateCommand", &VM::DeleteTemplateCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
