/*
 * Mirrors the signature service's list into view models and ties the selected one to the tool's
 * display number and the service's default. Service events and the first load build their items
 * where they run, then post the list change to the UI thread. Every selection goes through
 * SetSelectedSignature, and OnEditorPropertyChanged then writes the default and the number. Work
 * that may outlive the editor holds a weak reference to _alive and checks it before touching
 * members; OnDispose drops that token first.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditSignatureViewModel.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolChoiceNumber.h"

#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <exception>

namespace Kestrova::Views::Toolbar::Edit {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using SignatureUIAction = Services::IUIThreadService::Action;

// The commands are constructed before the service members, which is fine because their lambdas
// capture this and read the services only when run.
ToolbarEditSignatureViewModel::ToolbarEditSignatureViewModel(
    std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
    std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
    std::shared_ptr<Services::ILoginService> loginService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState, std::shared_ptr<KvPdfTool> tool,
    std::shared_ptr<CreateViewModel> createSignatureSelectionViewModel,
    Parts::Dialogs::CreateSignatureSelectionFactory createSignatureSelectionFactory)
    : ToolEditorViewModel(std::move(tool))
    , AddSignatureCommand([this] { FireAndForget(AddSignature(), QStringLiteral("Adding a signature failed")); })
    , RemoveSignatureCommand([this](const Item& item) {
        if (!item)
            return;
        // The row is not taken out here: it leaves the list when SignatureRemoved reaches
        // OnUserSignatureRemoved.
        FireAndForget(_signatureService->Remove(item->Data()->Id), QStringLiteral("Removing a signature failed"));
        UpdateSignaturesIndex();
    })
    , LoginCommand([this] {
        _appModelUI->Toolbar()->SetIsEditToolOpen(false);
        FireAndForget(_loginService->Login(), QStringLiteral("Signing in failed"));
    })
    , _downloadService(std::move(downloadService))
    , _signatureService(std::move(signatureService))
    , _loginService(std::move(loginService))
    , _uiThreadService(std::move(uiThreadService))
    , _modalService(std::move(modalService))
    , _appModelUI(std::move(appModelUI))
    , _appCloudState(std::move(appCloudState))
    , _createViewModel(std::move(createSignatureSelectionViewModel))
    , _createFactory(std::move(createSignatureSelectionFactory))
{
    using Shared::Diagnostics::Guard;
    // The parameters have been moved from by now, so the checks look at the members. They come
    // before the first subscription, so a throw leaves no handler connected.
    Guard::IsNotNull(_appModelUI, "appModelUI");
    Guard::IsNotNull(_downloadService, "downloadService");
    Guard::IsNotNull(_signatureService, "signatureService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_loginService, "loginService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_createViewModel, "createSignatureSelectionViewModel");
    Guard::IsNotNull(_createFactory, "createSignatureSelectionFactory");
    // Must be set before Initialize starts, which registers this resource.
    _userSignaturesResource = Cloud::Services::CloudResource::CreateUserSignaturesResource();

    _cloudChanged = _appCloudState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != QLatin1String("User"))
            return;
        // The handler takes a weak token rather than a strong one, so a queued action cannot keep
        // _alive from expiring on disposal.
        std::weak_ptr<int> alive = _alive;
        _uiThreadService->Invoke(
            [this, alive] {
                if (!alive.expired())
                    UpdateUserLoggedIn();
            },
            false);
    });
    _changed = _signatureService->SignaturesChanged.Subscribe(
        [this] { FireAndForget(SyncSignatures(), QStringLiteral("Refreshing the signatures failed")); });
    _added = _signatureService->SignatureAdded.Subscribe(
        [this](const SignaturePtr& signature, bool select) { OnUserSignatureAdded(signature, select); });
    _removed = _signatureService->SignatureRemoved.Subscribe([this](const QString& id) { OnUserSignatureRemoved(id); });
    // Started after the handlers are connected, so a change raised during the load is still picked
    // up. The task is kept for Initialization() and also handed to FireAndForget.
    _initialization = Initialize();
    FireAndForget(_initialization, QStringLiteral("Loading the signatures failed"));
    UpdateUserLoggedIn();
}

ToolbarEditSignatureViewModel::~ToolbarEditSignatureViewModel()
{
    // Called here because OnDispose is virtual: from the base destructor this class's override
    // would no longer be reached, and its members would be gone.
    Dispose();
}

void ToolbarEditSignatureViewModel::OnDispose()
{
    // Dropped first, so actions already queued find the token expired even though disconnecting
    // cannot recall them.
    _alive.reset();
    _cloudChanged.Disconnect();
    _changed.Disconnect();
    _added.Disconnect();
    _removed.Disconnect();
    // Moving the pointer out leaves the member null, so a second pass finds nothing to dispose.
    if (auto registration = std::move(_registration))
        registration->Dispose();
}

void ToolbarEditSignatureViewModel::UpdateUserLoggedIn()
{
    SetValue(_userLoggedIn, _appCloudState->User().has_value(), "UserLoggedIn");
}

SharedTask<void> ToolbarEditSignatureViewModel::Initialize()
{
    // This copy lives in the coroutine's own frame, so it can be tested after each await without
    // touching an editor that may be gone.
    std::weak_ptr<int> alive = _alive;
    const auto ready = _signatureService->InitializationTask();
    co_await ready;
    if (alive.expired())
        co_return;
    // The list is shown before registering, so a failed registration still leaves the signatures
    // usable.
    const auto sync = SyncSignatures();
    co_await sync;
    if (alive.expired())
        co_return;
    std::shared_ptr<Cloud::Services::DownloadRegistration> registration;
    try {
        const auto registering = _downloadService->Register(_userSignaturesResource);
        registration = co_await registering;
    } catch (...) {
        // The failure ends here: Initialization completes normally and HasDownloadRegistration
        // stays false.
        Logger::Write(std::current_exception(), true, QStringLiteral("Keeping the signatures current failed"));
        co_return;
    }
    // Disposed meanwhile: the registration ends with this flow.
    if (alive.expired())
        co_return;
    // From here the editor owns the registration and OnDispose ends it.
    _registration = std::move(registration);
}

// Replaces the whole list in one UI action. The view models are new on each refresh, so the old
// selection cannot be found by pointer and is restored from the tool's number instead.
SharedTask<void> ToolbarEditSignatureViewModel::SyncSignatures()
{
    std::weak_ptr<int> alive = _alive;
    if (alive.expired())
        co_return;
    QList<Item> items;
    for (const SignaturePtr& signature : _signatureService->Signatures()) {
        if (signature)
            items.append(std::make_shared<Parts::Dialogs::SignatureViewModel>(signature));
    }
    const auto shown = _uiThreadService->InvokeAsync(SignatureUIAction([this, alive, items] {
        if (alive.expired())
            return;
        _signatures.Clear();
        _signatures.AddRange(items);
        // Needs the refilled list, since the stored number is checked against its count.
        UpdateSelectedSignature();
        UpdateSignaturesIndex();
    }));
    co_await shown;
}

void ToolbarEditSignatureViewModel::OnUserSignatureAdded(const SignaturePtr& signature, bool select)
{
    if (!signature)
        return;
    std::weak_ptr<int> alive = _alive;
    auto item = std::make_shared<Parts::Dialogs::SignatureViewModel>(signature);
    auto post = _uiThreadService->InvokeAsync(SignatureUIAction([this, alive, item, select] {
        if (alive.expired())
            return;
        // Added before it is selected: OnEditorPropertyChanged looks up the item's position and
        // writes no number for one that is not in the list.
        _signatures.Add(item);
        if (select)
            SetSelectedSignature(item);
        UpdateSignaturesIndex();
    }));
    FireAndForget(std::move(post), QStringLiteral("Showing an added signature failed"));
}

void ToolbarEditSignatureViewModel::OnUserSignatureRemoved(const QString& id)
{
    std::weak_ptr<int> alive = _alive;
    auto post = _uiThreadService->InvokeAsync(SignatureUIAction([this, alive, id] {
        if (alive.expired())
            return;
        // Runs backwards so that RemoveAt shifts only entries already visited; every entry with
        // this id goes.
        for (int i = _signatures.Count() - 1; i >= 0; --i) {
            if (_signatures[i]->Data()->Id == id)
                _signatures.RemoveAt(i);
        }
        UpdateSignaturesIndex();
        // Position after the removal. With the third of three chosen and the first removed, kept
        // is 1 and the tool's number moves from 3 to 2.
        const int kept = _selectedSignature ? _signatures.IndexOf(_selectedSignature) : -1;
        if (kept >= 0) {
            // The chosen signature stays chosen: only its number moves.
            WriteNumber(kept);
            // The selected item itself has not changed, so its setter is not run and the new
            // position has to be announced here.
            RaisePropertyChanged("SelectedIndex");
        } else if (_signatures.IsEmpty()) {
            SetSelectedSignature(nullptr);
            // OnEditorPropertyChanged returns early for a null selection, so the number is cleared
            // by hand.
            Tool()->SetDisplayNumber(std::nullopt);
        } else {
            // Also reached when nothing was selected before: the first remaining signature becomes
            // the choice, and with it the default.
            SetSelectedSignature(_signatures[0]);
        }
    }));
    FireAndForget(std::move(post), QStringLiteral("Removing a signature from the list failed"));
}

void ToolbarEditSignatureViewModel::UpdateSelectedSignature()
{
    // A negative result means there is no entry to restore; selection and number are then cleared
    // together.
    const int index = ToolChoiceNumber::RestoredIndex(Tool()->DisplayNumber(), _signatures.Count());
    if (index < 0) {
        SetSelectedSignature(nullptr);
        Tool()->SetDisplayNumber(std::nullopt);
        return;
    }
    SetSelectedSignature(_signatures[index]);
}

void ToolbarEditSignatureViewModel::UpdateSignaturesIndex()
{
    // Items are numbered from 1, so the entry at position 0 shows 1. Call this after each change
    // to the list's order or length.
    for (int i = 0; i < _signatures.Count(); ++i)
        _signatures[i]->SetIndex(i + 1);
}

void ToolbarEditSignatureViewModel::WriteNumber(int index)
{
    const QString number = ToolChoiceNumber::ToText(index);
    // Written only when different, so restoring a selection does not set the same number again. A
    // tool with no number compares unequal and gets one.
    if (Tool()->DisplayNumber() != number)
        Tool()->SetDisplayNumber(number);
}

void ToolbarEditSignatureViewModel::SetSelectedSignature(Item value)
{
    // SelectedIndex is derived from the selection, so its change is raised along with it.
    SetValue(_selectedSignature, std::move(value), [this](const Item&) { RaisePropertyChanged("SelectedIndex"); },
             "SelectedSignature");
}

int ToolbarEditSignatureViewModel::SelectedIndex() const
{
    return _selectedSignature ? _signatures.IndexOf(_selectedSignature) : -1;
}

void ToolbarEditSignatureViewModel::SetSelectedIndex(int value)
{
    // Anything outside the list is ignored, including the -1 of a view with no selection, so the
    // binding can move the choice but not clear it. With three signatures, 0 to 2 are accepted.
    if (value >= 0 && value < _signatures.Count())
        SetSelectedSignature(_signatures[value]);
}

void ToolbarEditSignatureViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name != QLatin1String("SelectedSignature") || !_selectedSignature)
        return;
    try {
        // A failure here is logged and swallowed so that the tool's number is still written below.
        _signatureService->SetDefault(_selectedSignature->Data()->Id);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Making the chosen signature the default failed"));
    }
    const int index = _signatures.IndexOf(_selectedSignature);
    if (index >= 0)
        WriteNumber(index);
}

SharedTask<void> ToolbarEditSignatureViewModel::AddSignature()
{
    // Copies: the editor may be disposed while the modal shows.
    const auto signatures = _signatureService;
    const auto modal = _modalService;
    const auto create = _createViewModel;
    const auto factory = _createFactory;
    // The last use of a member: everything after the first await works on the local copies.
    _appModelUI->Toolbar()->SetIsEditToolOpen(false);
    const auto preparing = create->Init();
    // If this throws, listening has not started, so there is nothing to undo.
    co_await preparing;

    FireAndForget(signatures->StartListenForWebSignature(), QStringLiteral("Listening for signatures from another device failed"));
    // While the modal is up, signatures received from the other device go to its view model; the
    // lambda holds that view model, not the editor.
    auto route = signatures->WebSignatureReceived.Subscribe(
        [create](const SignaturePtr& signature) { create->OnReceivedSignature(signature); });
    // Holds an exception from the factory or the modal until the route is cut and listening
    // stopped, so both happen on success and failure alike.
    std::exception_ptr failure;
    try {
        auto view = factory(create);
        if (view) {
            const auto shown = modal->ShowModal(std::move(view), false);
            co_await shown;
        } else {
            // Without a view the flow still falls through to the clean-up below.
            Logger::AsWarning(QStringLiteral("The signature creation modal is not available")).Write();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    route.Disconnect();
    signatures->StopListenForWebSignature();
    if (failure)
        std::rethrow_exception(failure);
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditSignatureViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditSignatureViewModel>& ToolbarEditSignatureViewModel::Bindings()
{
    using VM = ToolbarEditSignatureViewModel;
    using Role = Shared::Foundation::Qml::ListModelRole<Item>;
    // Built on the first call and shared by all editors, so the entries take the view model as an
    // argument and capture nothing.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .List("Signatures", &VM::Signatures,
                  {Role{"signature", [](const Item& item) { return QVariant::fromValue(item); }},
                   Role{"name", [](const Item& item) { return QVariant(item->Name()); }},
                   Role{"company", [](const Item& item) { return QVariant(item->Company()); }}})
            .Property("Texts",
                      [](const VM&) {
                          // Localised each time the getter runs, and keyed by the same names that
                          // are looked up.
                          QVariantMap texts;
                          for (const char* key : {"ToolbarEditSignatureAdd", "ToolbarEditSignatureSignInText", "ToolbarEditSignatureSignIn", "ToolbarEditSignatureSignedIn", "ToolbarEditRemoveItem"})
                              texts.insert(QLatin1String(key), Shared::Services::Localization::Localizer::Localize(QLatin1String(key)));
                          return texts;
                      })
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Property("UserLoggedIn", &VM::UserLoggedIn)
            .Command("AddSignatureCommand", &VM::AddSignatureCommand)
            .Command("RemoveSignatureCommand", &VM::RemoveSignatureCommand)
            .Command("LoginCommand", &VM::LoginCommand);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
