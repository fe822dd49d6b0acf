/*
 * Loads the user's templates from the template service, mirrors them as holders in an observable
 * list and runs the page's commands on them. Holders are made in coroutines, then put into the
 * list through the UI thread service, after which SyncTemplateCount derives the count, the limit
 * flag and the placeholder. Later changes arrive as property names from the service, over one
 * subscription tied to the view and another held for the creation dialog. Both lead to the same
 * handler, which is why adding a holder first looks for its template id in the list.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCustomViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplateEditing.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCreation.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/PageTemplateViewModelBase.h"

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

std::shared_ptr<TemplateCustomViewModel> TemplateCustomViewModel::Create(
    std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<Services::ILoginService> loginService,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<TemplateService> documentTemplateService, std::shared_ptr<AppData::User::AppUserState> appUserState,
    CreateTemplateViewModelFactory createTemplateViewModelFactory, CreateTemplateViewFactory createTemplateViewFactory)
{
    auto viewModel = std::make_shared<TemplateCustomViewModel>(
        PrivateToken{}, std::move(themeApplicatorService), std::move(loginService), std::move(modalService),
        std::move(uiThreadService), std::move(documentTemplateService), std::move(appUserState),
        std::move(createTemplateViewModelFactory), std::move(createTemplateViewFactory));
    // Loading starts here and not in the constructor because Initialize calls shared_from_this,
    // which throws std::bad_weak_ptr until a shared_ptr owns the object.
    auto loading = viewModel->Initialize();
    FireAndForget(std::move(loading), QStringLiteral("Unable to load the custom templates"));
    return viewModel;
}

TemplateCustomViewModel::TemplateCustomViewModel(
    PrivateToken, std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<Services::ILoginService> loginService,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<TemplateService> documentTemplateService, std::shared_ptr<AppData::User::AppUserState> appUserState,
    CreateTemplateViewModelFactory createTemplateViewModelFactory, CreateTemplateViewFactory createTemplateViewFactory)
    : _themeApplicatorService(std::move(themeApplicatorService))
    , _loginService(std::move(loginService))
    , _modalService(std::move(modalService))
    , _uiThreadService(std::move(uiThreadService))
    , _documentTemplateService(std::move(documentTemplateService))
    , _appUserState(std::move(appUserState))
    , _createTemplateViewModelFactory(std::move(createTemplateViewModelFactory))
    , _createTemplateViewFactory(std::move(createTemplateViewFactory))
{
    // These two are called later without a null test, so they must be present. The login and
    // template services may be null and are tested before the page calls them.
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // Written straight to the field: nobody can be listening during construction, and the commands
    // that a change would refresh do not exist yet.
    _isLoggedIn = SignInFollower::IsLoggedIn(_appUserState);
    // The command lambdas capture a plain this. The view model owns the commands, so a shared_ptr
    // in them would form a cycle and keep it alive for good.
    _loginCommand = std::make_unique<RelayCommand<void>>([this] { DoLogin(); });
    // The condition reads two flags, so whatever changes either of them has to call Refresh on
    // this command, as SetIsInitialized and ShowSignIn do.
    _addTemplateCommand =
        std::make_unique<RelayCommand<void>>([this] { DoAddTemplate(); }, [this] { return _isInitialized && _isLoggedIn; });
    // Runs the same load as Create. Pressed while a load is under way, it does nothing, because
    // Initialize returns at its _isLoading test.
    _retryCommand = std::make_unique<RelayCommand<void>>([this] {
        auto loading = Initialize();
        FireAndForget(std::move(loading), QStringLiteral("Unable to load the custom templates"));
    });
    _renameTemplateCommand = std::make_unique<RelayCommand<HolderPtr>>([this](const HolderPtr& holder) {
        auto renaming = DoRenameTemplate(holder);
        FireAndForget(std::move(renaming), QStringLiteral("Unable to rename the template"));
    });
    _deleteTemplateCommand = std::make_unique<RelayCommand<HolderPtr>>([this](const HolderPtr& holder) {
        auto deleting = DoDeleteTemplate(holder);
        FireAndForget(std::move(deleting), QStringLiteral("Unable to delete the template"));
    });
    // After the commands: following the sign-in refreshes the add command.
    _signIn.Start(
        _appUserState, _uiThreadService, [this] { return weak_from_this(); },
        [this](bool isLoggedIn) { ShowSignIn(isLoggedIn); });
}

TemplateCustomViewModel::~TemplateCustomViewModel()
{
    // The handlers behind both connections hold a plain this, so a notification after this point
    // would reach a destroyed object.
    _serviceSubscription.Disconnect();
    _addingSubscription.Disconnect();
}

int TemplateCustomViewModel::Id() const
{
    return static_cast<int>(Framework::Views::ViewType::DocumentTemplate);
}

int TemplateCustomViewModel::MaxCustomTemplateCount() const
{
    // The limit is asked of the service at each call; without a service it is 20.
    return _documentTemplateService ? _documentTemplateService->MaxCustomTemplateCount() : 20;
}

void TemplateCustomViewModel::SetSelectedHolder(HolderPtr value)
{
    // SelectedIndex is derived from the holder, so both names are announced together. Setting the
    // holder that is already selected stops here and does not apply its pattern again.
    if (!SetProperty(_selectedHolder, std::move(value), "SelectedHolder", "SelectedIndex"))
        return;
    // Clearing the selection announces the change but leaves the background pattern alone.
    if (_selectedHolder && _setBackgroundPatternAction)
        _setBackgroundPatternAction(_selectedHolder);
}

// Finds the selected holder by pointer, not by template id. With holders A, B, C and C selected
// the result is 2; once C has left the list it is -1, though _selectedHolder still points to it.
int TemplateCustomViewModel::SelectedIndex() const
{
    if (!_selectedHolder)
        return -1;
    for (int i = 0; i < _customOverlayHolders->Count(); ++i) {
        if ((*_customOverlayHolders)[i] == _selectedHolder)
            return i;
    }
    return -1;
}

void TemplateCustomViewModel::SetSelectedIndex(int index)
{
    // An index outside the list clears the selection: with three holders, both -1 and 3 select
    // nothing.
    SetSelectedHolder(index >= 0 && index < _customOverlayHolders->Count() ? (*_customOverlayHolders)[index] : nullptr);
}

void TemplateCustomViewModel::SetEditTemplateViewModel(std::shared_ptr<CreateTemplate::EditTemplateViewModel> value)
{
    SetProperty(_editTemplateViewModel, std::move(value), "EditTemplateViewModel");
}

void TemplateCustomViewModel::SetDeleteTemplateViewModel(std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> value)
{
    SetProperty(_deleteTemplateViewModel, std::move(value), "DeleteTemplateViewModel");
}

void TemplateCustomViewModel::SetIsInitialized(bool value)
{
    // The add command's condition reads this flag, so it is refreshed when the value really
    // changes.
    if (SetProperty(_isInitialized, value, "IsInitialized"))
        _addTemplateCommand->Refresh();
}

void TemplateCustomViewModel::SubscribeEvents()
{
    // A second call while connected changes nothing, so each notification is handled once per
    // subscription however often the view loads.
    if (!_documentTemplateService || _serviceSubscription.IsConnected())
        return;
    _serviceSubscription = _documentTemplateService->PropertyChanged.Subscribe(
        [this](const QString& name) { OnDocumentTemplateServicePropertyChanged(name); });
}

void TemplateCustomViewModel::UnSubsribeEvents()
{
    // Leaves _addingSubscription connected: the creation dialog unloads the view, and the page
    // must still hear of the template made there.
    _serviceSubscription.Disconnect();
}

SharedTask<void> TemplateCustomViewModel::Initialize()
{
    // Holds the view model until the coroutine ends, even if the page drops it while a load is
    // suspended.
    auto self = shared_from_this();
    // One load at a time. The flag is a plain bool, which relies on calls coming from the UI
    // thread.
    if (_isLoading || !_documentTemplateService)
        co_return;
    _isLoading = true;
    SetProperty(_hasLoadFailed, false, "HasLoadFailed");
    SetErrorMessage({});
    try {
        // With templates at hand from an earlier refresh, the page shows them first and refreshes
        // afterwards. Otherwise it has to wait for the refresh before there is anything to show.
        if (!_documentTemplateService->DocumentTemplates().isEmpty() &&
            _documentTemplateService->HasRefreshedCloudTemplatesAtLeastOnce()) {
            // Set before the fill, so the page counts as ready at once. If the later refresh
            // throws, the catch below then sees an initialized page and does not report a failed
            // load.
            SetIsInitialized(true);
            auto filling = SynchronizeTemplates();
            co_await std::move(filling);
            auto refreshing = _documentTemplateService->RefreshCloudTemplates();
            co_await std::move(refreshing);
        } else {
            auto refreshing = _documentTemplateService->RefreshCloudTemplates();
            co_await std::move(refreshing);
            auto filling = SynchronizeTemplates();
            co_await std::move(filling);
            // SynchronizeTemplates sets this flag itself when the list has entries; this call
            // covers a user with no templates, whose page is ready too.
            SetIsInitialized(true);
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to load the custom templates")).Write();
        // HasLoadFailed is for a page that never got ready. If cached templates are already
        // showing and the refresh fails, the list stays and the error message alone appears.
        if (!_isInitialized)
            SetProperty(_hasLoadFailed, true, "HasLoadFailed");
        SetErrorMessage(Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplatesLoadFailed")));
    }
    // Reached after success and after a caught failure alike. If it stayed true, the retry command
    // would return at once.
    _isLoading = false;
}

SharedTask<void> TemplateCustomViewModel::SynchronizeTemplates()
{
    auto self = shared_from_this();
    // A copy held across the awaits below, so the loop does not depend on the service's list
    // staying the same while it is suspended.
    const auto templates = _documentTemplateService->DocumentTemplates();
    QList<HolderPtr> holders;
    for (const auto& documentTemplate : templates) {
        auto making = CustomTemplateEditing::MakeHolder(documentTemplate, _documentTemplateService);
        // A template for which no holder could be made is left out, and the rest still load.
        if (auto holder = co_await std::move(making))
            holders.append(std::move(holder));
    }
    // The comparison with the list happens inside the UI thread call, not before it, because
    // AppendTemplate may have added a holder while these were being made. With A listed and A and
    // B loaded, only B is added. Holders missing from the service are not removed here; the
    // notification handler does that.
    auto publishing = _uiThreadService->InvokeAsync([self, holders] {
        QList<HolderPtr> added;
        for (const auto& holder : holders) {
            if (!CustomTemplateEditing::Contains(*self->_customOverlayHolders, holder->TemplateId()))
                added.append(holder);
        }
        if (!added.isEmpty())
            self->_customOverlayHolders->AddRange(added);
        if (self->_customOverlayHolders->Count() > 0)
            self->SetIsInitialized(true);
        // Has to follow the AddRange, since the count and flags are read from the list.
        self->SyncTemplateCount();
    });
    co_await std::move(publishing);
}

SharedTask<void> TemplateCustomViewModel::AppendTemplate(std::shared_ptr<DocumentTemplate> documentTemplate)
{
    auto self = shared_from_this();
    auto making = CustomTemplateEditing::MakeHolder(std::move(documentTemplate), _documentTemplateService);
    auto holder = co_await std::move(making);
    // Without a holder the list and the count stay as they are.
    if (!holder)
        co_return;
    // The lambda holds self and the holder by value, so both last until the UI thread runs it.
    auto publishing = _uiThreadService->InvokeAsync([self, holder] {
        // Both subscriptions may hear of one template.
        if (!CustomTemplateEditing::Contains(*self->_customOverlayHolders, holder->TemplateId()))
            self->_customOverlayHolders->Add(holder);
        self->SyncTemplateCount();
    });
    co_await std::move(publishing);
}

// Brings the values derived from the list and the sign-in state up to date, and must run after
// either changes. With a limit of 20, 19 templates leave IsMaxTemplateReached false and 20 set it.
// The placeholder needs an empty list and a signed-in user, so a signed-out page shows none.
void TemplateCustomViewModel::SyncTemplateCount()
{
    const int count = _customOverlayHolders->Count();
    SetProperty(_showAddTemplatePlaceholder, count == 0 && _isLoggedIn, "ShowAddTemplatePlaceholder");
    SetProperty(_customTemplatesCount, count, "CustomTemplatesCount");
    SetProperty(_isMaxTemplateReached, count >= MaxCustomTemplateCount(), "IsMaxTemplateReached");
}

void TemplateCustomViewModel::OnDocumentTemplateServicePropertyChanged(const QString& propertyName)
{
    if (propertyName == u"AddedTemplate") {
        // Read now and handed on by value: by the time the holder is made, the service may already
        // name another template.
        const auto added = _documentTemplateService->AddedTemplate();
        SyncTemplateAddedEventSub();
        auto appending = AppendTemplate(added);
        FireAndForget(std::move(appending), QStringLiteral("Unable to show the added template"));
    } else if (propertyName == u"RemovedTemplateId") {
        // Copied before the switch to the UI thread, so a later removal cannot change which id
        // this one takes out.
        const QString removed = _documentTemplateService->RemovedTemplateId();
        auto self = shared_from_this();
        auto removing = _uiThreadService->InvokeAsync([self, removed] {
            CustomTemplateEditing::RemoveAll(*self->_customOverlayHolders, removed);
            self->SyncTemplateCount();
        });
        FireAndForget(std::move(removing), QStringLiteral("Unable to remove the template from the list"));
    } else if (propertyName == u"DocumentTemplates") {
        // The list started over (a sign-out empties it): the page keeps only
        // what the service still holds, so no other user's templates stay.
        QStringList held;
        for (const auto& documentTemplate : _documentTemplateService->DocumentTemplates())
            held.append(documentTemplate->Id);
        auto self = shared_from_this();
        auto resetting = _uiThreadService->InvokeAsync([self, held] {
            // Ids are collected first and removed afterwards, as removing inside the index loop
            // would shift the entries and skip some. If the page lists A, B, C and the service
            // holds B, gone becomes A and C, and B remains.
            QStringList gone;
            for (int i = 0; i < self->_customOverlayHolders->Count(); ++i) {
                const QString id = (*self->_customOverlayHolders)[i]->TemplateId();
                if (!held.contains(id))
                    gone.append(id);
            }
            for (const auto& id : gone)
                CustomTemplateEditing::RemoveAll(*self->_customOverlayHolders, id);
            // Used instead of SyncTemplateCount alone because the list may have been reset by a
            // sign-out: it reads the sign-in state afresh and then updates the counts.
            self->ShowSignIn(SignInFollower::IsLoggedIn(self->_appUserState));
        });
        FireAndForget(std::move(resetting), QStringLiteral("Unable to start the template list over"));
    }
}

void TemplateCustomViewModel::ShowSignIn(bool isLoggedIn)
{
    if (SetProperty(_isLoggedIn, isLoggedIn, "IsLoggedIn"))
        _addTemplateCommand->Refresh();
    // Runs even when the sign-in state is unchanged, because the list reset above calls this
    // method after removing holders and needs new counts.
    SyncTemplateCount();
}

void TemplateCustomViewModel::SyncTemplateAddedEventSub()
{
    // Ends the subscription held for the creation; a second notification
    // heard through both subscriptions leaves none behind.
    _addingSubscription.Disconnect();
}

void TemplateCustomViewModel::DoAddTemplate()
{
    // The values fill Needs by position, so their order must match the order of its fields.
    const TemplateCreation::Needs needs{_appUserState, _loginService, _modalService, _createTemplateViewModelFactory,
                                        _createTemplateViewFactory};
    const auto outcome = TemplateCreation::SignInThenCreate(needs, [this] {
        // The page still hears of the template made in the dialog.
        if (!_addingSubscription.IsConnected() && _documentTemplateService) {
            // If the dialog closes without a new template, this connection stays until one is
            // added or the page is destroyed. The IsConnected test keeps a reopened dialog from
            // adding another.
            _addingSubscription = _documentTemplateService->PropertyChanged.Subscribe(
                [this](const QString& name) { OnDocumentTemplateServicePropertyChanged(name); });
        }
    });
    // A started sign-in or an unavailable dialog leaves the current message unchanged.
    if (outcome == TemplateCreationOutcome::Failed)
        SetErrorMessage(Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplateCreationUnavailable")));
}

SharedTask<void> TemplateCustomViewModel::DoRenameTemplate(HolderPtr holder)
{
    auto self = shared_from_this();
    auto renaming = CustomTemplateEditing::Rename(_editTemplateViewModel, std::move(holder), _documentTemplateService);
    const auto outcome = co_await std::move(renaming);
    // Every outcome but Refused clears the message, including one left by an earlier failure.
    SetErrorMessage(outcome == TemplateEditOutcome::Refused
                        ? Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplateRenameFailed"))
                        : QString());
}

SharedTask<void> TemplateCustomViewModel::DoDeleteTemplate(HolderPtr holder)
{
    auto self = shared_from_this();
    // Unlike Rename, Delete is also given the holder list. The counts are not updated here; that
    // happens when the service announces RemovedTemplateId.
    auto deleting =
        CustomTemplateEditing::Delete(_deleteTemplateViewModel, std::move(holder), _customOverlayHolders, _documentTemplateService);
    const auto outcome = co_await std::move(deleting);
    SetErrorMessage(outcome == TemplateEditOutcome::Refused
                        ? Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplateDeleteFailed"))
                        : QString());
}

void TemplateCustomViewModel::DoLogin()
{
    // The open modal is closed before the sign-in starts. The result comes back through _signIn
    // and ShowSignIn, not through this task.
    _modalService->Close();
    if (_loginService) {
        auto login = _loginService->Login();
        FireAndForget(std::move(login), QStringLiteral("Unable to sign in"));
    }
}

const Shared::Foundation::Qml::BindingTable<TemplateCustomViewModel>& TemplateCustomViewModel::Bindings()
{
    using VM = TemplateCustomViewModel;
    // Built on the first call and shared by all instances, which works because the entries are
    // member pointers and hold no object. SelectedIndex is the one property with a setter. The
    // names repeat the strings given to SetProperty, so a rename has to change both.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .List("CustomOverlayHolders", &VM::CustomOverlayHolders, PageTemplateViewModelBase::HolderRoles())
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Property("CustomTemplatesCount", &VM::CustomTemplatesCount)
            .Property("MaxCustomTemplateCount", &VM::MaxCustomTemplateCount)
            .Property("IsMaxTemplateReached", &VM::IsMaxTemplateReached)
            .Property("ShowAddTemplatePlaceholder", &VM::ShowAddTemplatePlaceholder)
            .Property("IsInitialized", &VM::IsInitialized)
            .Property("IsLoggedIn", &VM::IsLoggedIn)
            .Property("HasLoadFailed", &VM::HasLoadFailed)
            .Property("ErrorMessage", &VM::ErrorMessage)
            .Command("LoginCommand", &VM::LoginCommand)
            .Command("AddTemplateCommand", &VM::AddTemplateCommand)
            .Command("RetryCommand", &VM::RetryCommand)
            .Command("RenameTemplateCommand", &VM::RenameTemplateCommand)
            .Command("DeleteTemplateCommand", &VM::DeleteTemplateCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
