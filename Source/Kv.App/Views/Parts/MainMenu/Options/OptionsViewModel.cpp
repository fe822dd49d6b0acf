// The document the options work on is a complete type here.
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"

#include "Kv.App/Views/Parts/MainMenu/Options/AnnotationsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DocInfoProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DocOptionsModelAdapter.h"
#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsFailure.h"
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViews.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QUrl>

namespace Kestrova::Views::Parts::MainMenu::Options {

namespace {

using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using Shared::Services::Localization::Localizer;
using DocLoadingState = Shared::Canvas::Model::Data::DocLoadingState;

// Takes anything that can be tested as a bool, so one check serves both the service pointers and
// the view model factory.
template <typename T>
void Require(const T& service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

} // namespace

// The command handlers capture a plain this, so the coroutines they start take a shared_from_this
// of their own to stay alive across an await. No document model exists after construction;
// OnLoaded makes it, and until then Model() returns null.
OptionsViewModel::OptionsViewModel(
    std::shared_ptr<IDocOptVMDelegate> dgate, std::shared_ptr<Workspace::IMain> ui,
    std::shared_ptr<Services::IDocumentsReadOnly> docsController, std::shared_ptr<Services::IDialogService> dialogService,
    std::shared_ptr<Services::Ticket::ITicketService> ticketService,
    std::shared_ptr<Services::INavigationService> navigationService, std::shared_ptr<Services::IFlyoutManager> flyoutManager,
    std::shared_ptr<Services::IManagedLightDismissService> chromeLightDismissService,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> parentDisplay,
    std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
    CreateTemplateViewModelFactory createTemplateViewModelFactory, Extras extras)
    : CommandSaveAndClose([this] { FireAndForget(OnCommandSaveAndClose(), QStringLiteral("Unable to save and close")); }),
      CommandSaveAs([this] { FireAndForget(OnCommandSaveAs(), QStringLiteral("Unable to save as")); }),
      CommandSaveAsAdvanced([this] { FireAndForget(OnCommandSaveAsAdvanced(), QStringLiteral("Unable to save as")); }),
      CommandSaveAsTemplate(
          [this] { FireAndForget(OnCommandSaveAsTemplate(), QStringLiteral("Unable to save as a template")); }),
      CommandPrint([this] { FireAndForget(OnCommandPrint(), QStringLiteral("Unable to print")); }),
      CommandShare([this] { FireAndForget(OnCommandShare(), QStringLiteral("Unable to share")); }),
      CommandExportUserMarkup(
          [this] { FireAndForget(OnCommandExportUserMarkup(), QStringLiteral("Unable to export the markup")); }),
      CommandReportIssue([this] { OnCommandReportIssue(); }),
      CommandLaunchHelpCenter(
          [this] { FireAndForget(OnCommandLaunchHelpCenter(), QStringLiteral("Unable to open the help centre")); }),
      _parent(std::move(dgate)), _ui(std::move(ui)), _docsController(std::move(docsController)),
      _dialogService(std::move(dialogService)), _ticketService(std::move(ticketService)),
      _navigationService(std::move(navigationService)), _flyoutManager(std::move(flyoutManager)),
      _chromeLightDismissService(std::move(chromeLightDismissService)), _modalService(std::move(modalService)),
      _uiThreadService(std::move(uiThreadService)),
      _createTemplateViewModelFactory(std::move(createTemplateViewModelFactory)),
      _parentDisplay(std::move(parentDisplay)), _appModelChrome(std::move(appModelChrome)), _extras(std::move(extras))
{
    // The checks read the members because the parameters were moved from in the initialiser list
    // and are empty by now. The flyout manager is not required; the subscription below tests it
    // before use.
    Require(_parent, "dgate");
    Require(_ui, "ui");
    Require(_docsController, "docsController");
    Require(_dialogService, "dialogService");
    Require(_ticketService, "ticketService");
    Require(_navigationService, "navigationService");
    Require(_createTemplateViewModelFactory, "createTemplateViewModelFactory");
    Require(_modalService, "modalService");
    Require(_uiThreadService, "uiThreadService");
    Require(_chromeLightDismissService, "chromeLightDismissService");
    Require(_parentDisplay, "parentDisplay");
    Require(_appModelChrome, "appModelChrome");
    // Callers may supply their own template view; the standard one fills the gap, so
    // OnCommandSaveAsTemplate can call the function without a test.
    if (!_extras.CreateTemplateView)
        _extras.CreateTemplateView = [](std::shared_ptr<CreateTemplateViewModel> viewModel) {
            return std::make_shared<Dashboard::v2::BlankDocument::CreateTemplate::CreateTemplateView>(std::move(viewModel));
        };

    // The handler captures a plain this, so the connection must be cut before the object goes,
    // which the destructor does.
    _chromeChanged = _appModelChrome->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QStringLiteral("LeftSideMenuState"))
            SynchroniseIsMenuDocked();
    });
    // The view model listens to itself: setting IsFlyoutOpen is what opens or closes the flyout.
    // The flyout is read at that moment, so ActiveFlyoutBase has to be set before IsFlyoutOpen.
    // Changing ActiveFlyoutBase alone does nothing here.
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QStringLiteral("IsFlyoutOpen") && _flyoutManager)
            _flyoutManager->DoFlyoutOpenClose(_activeFlyoutBase, _isFlyoutOpen, Services::FlyoutLocation::LeftSideMenu,
                                              false);
    });
    // The subscription reports only later changes, so the present state is read once here.
    SynchroniseIsMenuDocked();
}

// Cuts the subscriptions first, so that no notification reaches an object that is being taken
// apart. The model is disposed here for the case that OnUnloaded never ran; after an unload
// Model() is null and this step is skipped. The adapter was given this object as a plain pointer
// and must not go on using it.
OptionsViewModel::~OptionsViewModel()
{
    _chromeChanged.Disconnect();
    _ownChanged.Disconnect();
    if (const auto model = Model())
        model->Dispose();
}

void OptionsViewModel::SynchroniseIsMenuDocked()
{
    SetProperty(_isMenuDocked, _appModelChrome->LeftSideMenuState() == Enumerations::ChromeItemVisualState::Docked,
                "IsMenuDocked");
}

// Returns a copy taken under the lock, so the adapter stays alive for the caller even if
// OnUnloaded drops it a moment later. Keep the result in a local and test it once; two calls in a
// row may give different answers.
std::shared_ptr<DocOptionsModelAdapter> OptionsViewModel::Model() const
{
    std::lock_guard lock(_modelLock);
    return _model;
}

// Null has two causes: the view is not loaded, or the adapter has no document at present.
std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> OptionsViewModel::Document() const
{
    const auto model = Model();
    return model ? model->ContextDoc() : nullptr;
}

QString OptionsViewModel::SaveLabel() const
{
    // Without app settings the label falls back to "SaveAndClose".
    const bool forceSaveAs =
        _extras.AppSettings && _extras.AppSettings->Get(AppData::Settings::Keys::IsForceSaveAs);
    return Localizer::LocalizeByKeyOrDefault(forceSaveAs ? QStringLiteral("SaveAsAndClose")
                                                         : QStringLiteral("SaveAndClose"));
}

void OptionsViewModel::SetIsLocked(bool value)
{
    // SetProperty returns false when the value is the same. Stopping there matters: RefreshState
    // may run while a command is busy, and a repeated "not locked" must not enable the command
    // that RunCommand has disabled.
    if (!SetProperty(_isLocked, value, "IsLocked"))
        return;
    // Saving as a template, reporting an issue and opening the help centre are not tied to the
    // lock.
    for (Command* command : {&CommandSaveAndClose, &CommandSaveAs, &CommandSaveAsAdvanced, &CommandPrint, &CommandShare,
                             &CommandExportUserMarkup})
        command->SetIsEnabled(!value);
}

// Brings the menu in line with the selected document. With no model the menu is locked, offline
// and not read-only; with a model but no document it is locked, offline and read-only. Call it
// whenever the selection or the state of the document may have changed.
void OptionsViewModel::RefreshState()
{
    if (!_parent)
        return;
    const auto docId = _parent->GetSelectedDocId();
    const auto model = Model();
    // The target has to be set before ContextDoc() is read below, otherwise the state would be
    // taken from the document selected before.
    if (model)
        model->SetTargetDocument(docId);
    // Without a document the last document's information stays, under
    // the cover of the locked menu.
    const auto doc = model ? model->ContextDoc() : nullptr;
    // The order of the tests matters: the null test comes first and keeps the other two from
    // touching a missing document. A document still waiting for its password counts as locked.
    SetIsLocked(!doc || doc->LoadingState().Value() == DocLoadingState::PasswordRequired || doc->IsCorrupt());
    SetIsOnline(doc && doc->IsOnline());
    SetIsReadOnly(model ? (!doc || doc->IsReadOnly()) : false);
    // Refreshes the proxy only if it has been made. Going through GetAnnotationsProxy() here would
    // build it for a menu nobody has opened.
    if (_annotationsProxy)
        _annotationsProxy->RefreshState();
}

// --- Life cycle ---

SharedTask<void> OptionsViewModel::OnLoaded()
{
    {
        // The adapter is built before the lock is taken, so the lock covers no more than the
        // assignment.
        auto model = std::make_shared<DocOptionsModelAdapter>(this, _ui, _uiThreadService, _docsController,
                                                              _extras.AppContext);
        std::lock_guard lock(_modelLock);
        _model = std::move(model);
    }
    // Runs after the inner block has released the lock, because RefreshState takes it again
    // through Model(). The new adapter gets its target document in this call.
    RefreshState();
    co_return;
}

// Takes the adapter out under the lock and disposes it after the lock is released. From the moment
// the lock is dropped Model() returns null, so new operations do nothing, while one already
// running keeps its own shared_ptr to the adapter.
SharedTask<void> OptionsViewModel::OnUnloaded()
{
    std::shared_ptr<DocOptionsModelAdapter> model;
    {
        std::lock_guard lock(_modelLock);
        model = std::move(_model);
        _model.reset();
    }
    if (model)
        model->Dispose();
    co_return;
}

// Clears the fields directly and not through the setters, so no change is raised while the object
// is being disposed. A getter called afterwards would build a new proxy.
SharedTask<void> OptionsViewModel::OnDispose()
{
    _docInfoProxy.reset();
    _insertPageOptionsProxy.reset();
    _rotatePageOptionsProxy.reset();
    _deletePageOptionsProxy.reset();
    co_return;
}

// --- Proxies ---

std::shared_ptr<DocInfoProxy> OptionsViewModel::GetDocInfoProxy()
{
    // Built on first use, like the other proxies below, so a menu that is never opened costs
    // nothing. The delegate is set before the setter publishes the proxy, so a listener never sees
    // it without one. The first read therefore raises a "DocInfoProxy" change as a side effect.
    if (!_docInfoProxy) {
        auto proxy = std::make_shared<DocInfoProxy>();
        proxy->Delegate = this;
        SetDocInfoProxy(std::move(proxy));
    }
    return _docInfoProxy;
}

std::shared_ptr<AnnotationsProxy> OptionsViewModel::GetAnnotationsProxy()
{
    // The proxy works through this object: its annotation calls come back to the operations
    // defined further down, which pass them on to the adapter.
    if (!_annotationsProxy)
        SetAnnotationsProxy(std::make_shared<AnnotationsProxy>(this, _dialogService));
    return _annotationsProxy;
}

std::shared_ptr<InsertPageOptionsProxy> OptionsViewModel::GetInsertPageOptionsProxy()
{
    // This object is the delegate and must be able to supply colours and paper sizes, since the
    // proxy's constructor throws without them. The canvas settings and app context may be null,
    // which that constructor allows.
    if (!_insertPageOptionsProxy)
        SetInsertPageOptionsProxy(std::make_shared<InsertPageOptionsProxy>(this, _extras.CanvasSettings, _dialogService,
                                                                           _extras.AppContext));
    return _insertPageOptionsProxy;
}

std::shared_ptr<RotatePageOptionsProxy> OptionsViewModel::GetRotatePageOptionsProxy()
{
    // Unlike the insert proxy, this one and the delete proxy are also given the canvas display.
    if (!_rotatePageOptionsProxy)
        SetRotatePageOptionsProxy(
            std::make_shared<RotatePageOptionsProxy>(_parentDisplay, this, _extras.CanvasSettings, _dialogService));
    return _rotatePageOptionsProxy;
}

std::shared_ptr<DeletePageOptionsProxy> OptionsViewModel::GetDeletePageOptionsProxy()
{
    if (!_deletePageOptionsProxy)
        SetDeletePageOptionsProxy(
            std::make_shared<DeletePageOptionsProxy>(_parentDisplay, this, _extras.CanvasSettings, _dialogService));
    return _deletePageOptionsProxy;
}

// This setter and the four after it store and announce a proxy. Storing null is allowed and makes
// the matching getter build a new one on its next call.
void OptionsViewModel::SetDocInfoProxy(std::shared_ptr<DocInfoProxy> value)
{
    SetProperty(_docInfoProxy, std::move(value), "DocInfoProxy");
}
void OptionsViewModel::SetAnnotationsProxy(std::shared_ptr<AnnotationsProxy> value)
{
    SetProperty(_annotationsProxy, std::move(value), "AnnotationsProxy");
}
void OptionsViewModel::SetInsertPageOptionsProxy(std::shared_ptr<InsertPageOptionsProxy> value)
{
    SetProperty(_insertPageOptionsProxy, std::move(value), "InsertPageOptionsProxy");
}
void OptionsViewModel::SetRotatePageOptionsProxy(std::shared_ptr<RotatePageOptionsProxy> value)
{
    SetProperty(_rotatePageOptionsProxy, std::move(value), "RotatePageOptionsProxy");
}
void OptionsViewModel::SetDeletePageOptionsProxy(std::shared_ptr<DeletePageOptionsProxy> value)
{
    SetProperty(_deletePageOptionsProxy, std::move(value), "DeletePageOptionsProxy");
}

// --- Commands ---

SharedTask<void> OptionsViewModel::RunCommand(Command& command, Steps steps, QString handler, QString stem, QString owner)
{
    // Keeps the view model, and with it the command behind the reference, alive until the
    // coroutine has finished, even if the view lets go of it meanwhile.
    auto self = shared_from_this();
    // Disabled before the first await, so a second click cannot start the same command again while
    // it runs.
    command.SetIsEnabled(false);
    std::exception_ptr error;
    try {
        // Called inside the try, so an exception thrown before the task is returned is caught like
        // one thrown during the await.
        auto running = steps();
        co_await std::move(running);
    } catch (...) {
        // Only stored here, because C++ does not allow co_await inside a catch handler and the
        // message below has to be awaited.
        error = std::current_exception();
    }
    // A cancelled command skips the log, the reset and the message, and goes straight on to being
    // enabled again.
    if (error && !OptionsFailure::IsCancellation(error)) {
        // With the owner "AnnotationsProxy" and the handler "OnCommandExportUserMarkup" the log
        // reads "AnnotationsProxy - OnCommandExportUserMarkup() failed to execute."
        OptionsFailure::Log(error, owner + QStringLiteral(" - ") + handler + QStringLiteral("() failed to execute."));
        Reset();
        // An empty stem means the failure is logged and the menu reset, but no message is shown.
        // Otherwise the command stays disabled until the message task has ended; Tell does not
        // throw, so the last line is still reached.
        if (!stem.isEmpty()) {
            auto telling = OptionsFailure::Tell(_dialogService, stem);
            co_await std::move(telling);
        }
    }
    command.SetIsEnabled(true);
}

// Passes an empty stem, so a failure here shows no message from this menu.
SharedTask<void> OptionsViewModel::OnCommandSaveAndClose()
{
    return RunCommand(
        CommandSaveAndClose,
        [this]() -> SharedTask<void> {
            const auto id = _parent->GetSelectedDocId();
            if (!id)
                co_return;
            auto saving = _ui->SaveAndCloseDocument(*id);
            co_await std::move(saving);
            // Reached only when the save has ended without an exception, so a failed or cancelled
            // save is not counted. Both the app context and its campaign may be missing.
            if (_extras.AppContext) {
                if (const auto campaign = _extras.AppContext->Campaign())
                    campaign->TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAndClose, std::nullopt);
            }
        },
        QStringLiteral("OnCommandSaveAndClose"), QString());
}

SharedTask<void> OptionsViewModel::OnCommandSaveAs()
{
    return RunCommand(
        CommandSaveAs,
        [this]() -> SharedTask<void> {
            // The local shared_ptr keeps the adapter alive while the save is awaited, even if the
            // view is unloaded in between. The same holds for the other commands that work through
            // the model.
            const auto model = Model();
            if (!_parent->GetSelectedDocId() || !model)
                co_return;
            auto saving = model->SaveAs();
            co_await std::move(saving);
        },
        QStringLiteral("OnCommandSaveAs"), QStringLiteral("SaveAs"));
}

SharedTask<void> OptionsViewModel::OnCommandSaveAsAdvanced()
{
    return RunCommand(
        CommandSaveAsAdvanced,
        [this]() -> SharedTask<void> {
            // Needs only the model, while OnCommandSaveAs also asks for a selected document.
            const auto model = Model();
            if (!model)
                co_return;
            auto saving = model->SaveAsAdvanced();
            co_await std::move(saving);
        },
        QStringLiteral("OnCommandSaveAsAdvanced"), QStringLiteral("SaveAsAdvanced"));
}

SharedTask<void> OptionsViewModel::OnCommandSaveAsTemplate()
{
    return RunCommand(
        CommandSaveAsTemplate,
        [this]() -> SharedTask<void> {
            const auto model = Model();
            if (!model)
                co_return;
            // Each run gets a new view model from the factory. The document is added and awaited
            // before the view is made, so the dialog opens with its content in place; if adding
            // fails, no dialog is shown.
            auto viewModel = _createTemplateViewModelFactory();
            auto adding = viewModel->AddDoc(model->ContextDoc(), 1);
            co_await std::move(adding);
            auto view = _extras.CreateTemplateView(viewModel);
            // Awaiting the dialog keeps the command disabled for as long as the dialog's task
            // runs.
            auto showing = _modalService->ShowModal(std::move(view), false);
            co_await std::move(showing);
        },
        QStringLiteral("OnCommandSaveAsTemplate"), QStringLiteral("SaveAsTemplate"));
}

SharedTask<void> OptionsViewModel::OnCommandPrint()
{
    return RunCommand(
        CommandPrint,
        [this]() -> SharedTask<void> {
            // Works on the selected id and not on the model, as printing goes through the main
            // window. With nothing selected the command ends quietly, without a message.
            const auto id = _parent->GetSelectedDocId();
            if (!id)
                co_return;
            auto printing = _ui->ShowPrintDialog(*id);
            co_await std::move(printing);
        },
        QStringLiteral("OnCommandPrint"), QStringLiteral("Print"));
}

SharedTask<void> OptionsViewModel::OnCommandShare()
{
    return RunCommand(
        CommandShare,
        [this]() -> SharedTask<void> {
            // The id is read when the command runs, so a selection changed since the menu opened
            // is respected.
            const auto id = _parent->GetSelectedDocId();
            if (!id)
                co_return;
            auto sharing = _ui->ShareDoc(*id);
            co_await std::move(sharing);
        },
        QStringLiteral("OnCommandShare"), QStringLiteral("Share"));
}

// Names "AnnotationsProxy" as the owner, so the log files the failure under the annotations menu
// although the command lives here. The stem gives the message keys "ExportUserMarkupFailed" and
// "ExportUserMarkupFailedContactSupport".
SharedTask<void> OptionsViewModel::OnCommandExportUserMarkup()
{
    return RunCommand(
        CommandExportUserMarkup,
        [this]() -> SharedTask<void> {
            const auto model = Model();
            if (!model)
                co_return;
            auto exporting = model->ExportUserMarkup();
            co_await std::move(exporting);
        },
        QStringLiteral("OnCommandExportUserMarkup"), QStringLiteral("ExportUserMarkup"),
        QStringLiteral("AnnotationsProxy"));
}

void OptionsViewModel::OnCommandReportIssue()
{
    // Dismisses open light-dismiss surfaces before the dialog is asked for, so the order of these
    // two calls matters.
    _chromeLightDismissService->DoLightDismiss();
    _ticketService->PromptDialog(Enumerations::TicketDialogType::Issue);
}

// Does not go through RunCommand: the command is not disabled while it runs and the menu is not
// reset. An exception leaves the task and is handled by the FireAndForget that started it.
SharedTask<void> OptionsViewModel::OnCommandLaunchHelpCenter()
{
    auto self = shared_from_this();
    _chromeLightDismissService->DoLightDismiss();
    const QString address =
        _extras.AppSettings ? _extras.AppSettings->Get(AppData::Settings::Keys::HelpCentreAddress) : QString();
    // Strict parsing makes a malformed address invalid, where the default mode would try to repair
    // it. Missing settings give an empty address, which is invalid too. An address without a
    // scheme or with a file scheme fails the test below, while "HTTPS" in capitals passes because
    // QUrl returns the scheme in lower case.
    const QUrl url(address, QUrl::StrictMode);
    // Only a web page of the deployment's setting opens; nothing else is
    // handed to the desktop.
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty()) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("No help centre address is set.")).Write();
        // Unset: the navigation tells the user there is no page.
        auto telling = _navigationService->LaunchUri(QUrl());
        co_await std::move(telling);
        co_return;
    }
    auto launching = _navigationService->LaunchUri(url);
    co_await std::move(launching);
}

// --- IDocInfoProxy ---

void OptionsViewModel::SetPageCount(std::int32_t value)
{
    // The document details are passed on only if the information proxy has been made. The field is
    // read directly, not through the getter, so an incoming value does not create the proxy. This
    // object keeps no copy of the value; the same holds for the setters that follow.
    if (_docInfoProxy)
        _docInfoProxy->SetPageCount(value);
}
void OptionsViewModel::SetFileFolder(QString value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetFileFolder(std::move(value));
}
void OptionsViewModel::SetFileSize(std::uint64_t value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetFileSize(value);
}
void OptionsViewModel::SetDocumentTitle(QString value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetDocumentTitle(std::move(value));
}
void OptionsViewModel::SetDateModified(QDateTime value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetDateModified(std::move(value));
}
void OptionsViewModel::SetDateCreated(QDateTime value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetDateCreated(std::move(value));
}
void OptionsViewModel::SetName(QString value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetName(std::move(value));
}
void OptionsViewModel::SetAuthor(QString value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetAuthor(std::move(value));
}
void OptionsViewModel::SetIsPasswordProtected(bool value)
{
    if (_docInfoProxy)
        _docInfoProxy->SetIsPasswordProtected(value);
}

// --- IAnnotationsDelegate ---

bool OptionsViewModel::GetShowAnnotations() { return _parent->GetShowAnnotations(); }
// The setting lives with the parent delegate and is not cached here, so a read gives the parent's
// present value.
void OptionsViewModel::SetShowAnnotations(bool show) { _parent->SetShowAnnotations(show); }

// Defines one coroutine per annotation operation: NAME is the method of this class, ADAPTER the
// one called on the adapter. FlattenAnnotations, for example, runs FlattenAnnots. Without a model
// the task completes and nothing is done. The local model keeps the adapter alive across the
// await. Errors are not caught here and reach whoever awaits the task.
#define KV_OPTIONS_ANNOTATION_OPERATION(NAME, ADAPTER)                                                                  \
    SharedTask<void> OptionsViewModel::NAME()                                                                           \
    {                                                                                                                   \
        const auto model = Model();                                                                                     \
        if (!model)                                                                                                     \
            co_return;                                                                                                  \
        auto running = model->ADAPTER();                                                                                \
        co_await std::move(running);                                                                                    \
    }

KV_OPTIONS_ANNOTATION_OPERATION(FlattenAnnotations, FlattenAnnots)
KV_OPTIONS_ANNOTATION_OPERATION(ClearAnnotations, ClearAnnots)
KV_OPTIONS_ANNOTATION_OPERATION(ImportXfdf, ImportXfdf)
KV_OPTIONS_ANNOTATION_OPERATION(ExportXfdf, ExportXfdf)

#undef KV_OPTIONS_ANNOTATION_OPERATION

// --- Page menus ---

std::uint32_t OptionsViewModel::GetPageCount()
{
    const auto doc = Document();
    // A count of zero stands for "no document" as well as for an empty one, so page menus need no
    // separate null test.
    return doc ? doc->PageCount().Value() : 0u;
}

void OptionsViewModel::DeletePages(QList<std::uint32_t> pageNumbers)
{
    // Without a model the request is dropped without an error, as the caller gets no result to
    // look at.
    if (const auto model = Model())
        model->DeletePages(std::move(pageNumbers));
}

SharedTask<bool> OptionsViewModel::NotificationsConfirm(QString title, QString message)
{
    // Hands back the dialog's own task, so the answer and any exception reach the caller
    // unchanged.
    return _dialogService->ShowYesNoConfirmation(std::move(title), std::move(message));
}

std::shared_ptr<Shared::Document::IPage> OptionsViewModel::GetActivePageObject()
{
    const auto model = Model();
    // Joins two sources: the display says which page is active and the adapter supplies its data.
    // The result is null when the view is not loaded, so callers must test it.
    return model ? model->GetPageData(_parentDisplay->ActivePageNumber()) : nullptr;
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> OptionsViewModel::GetDataEditor()
{
    const auto model = Model();
    // Null until OnLoaded has made the adapter and again after OnUnloaded, so ask for the editor
    // at the time of the edit and do not keep it.
    return model ? model->GetDataEditor() : nullptr;
}

std::optional<QList<Data::ColorOption>> OptionsViewModel::GetColorOptions()
{
    // The return type allows for an owner without colours, but a list is always returned here.
    return Data::PageOptionsStatics::ColorOptions();
}

std::optional<QList<Shared::Document::PaperSize>> OptionsViewModel::GetPaperSizes()
{
    // Copied into a new list, so the caller's sizes do not depend on the main window's own
    // collection. An empty collection gives an empty list, not a missing one.
    const auto& sizes = _ui->GetPageSizes();
    return QList<Shared::Document::PaperSize>(sizes.begin(), sizes.end());
}

// --- Bindings ---

const Shared::Foundation::Qml::BindingTable<OptionsViewModel>& OptionsViewModel::Bindings()
{
    using VM = OptionsViewModel;
    using Shared::Foundation::ICommand;
    // Built once, on the first call, and shared by every instance; the entries receive the view
    // model as an argument and so capture none. Property names must match the strings given to
    // SetProperty, or the view would miss the change. Properties with a single accessor cannot be
    // written from the view. The proxy entries use the getters, so the first read from QML is what
    // builds a proxy. Commands are returned by reference because the view must act on the members
    // whose enabled state is changed above.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("SaveLabel", &VM::SaveLabel)
            .Property("IsLocked", &VM::IsLocked)
            .Property("IsOnline", &VM::IsOnline)
            .Property("IsReadOnly", &VM::IsReadOnly)
            .Property("IsMenuDocked", &VM::IsMenuDocked)
            .Property("IsFlyoutOpen", &VM::IsFlyoutOpen, &VM::SetIsFlyoutOpen)
            .Property("ActiveFlyoutBase", &VM::ActiveFlyoutBase, &VM::SetActiveFlyoutBase)
            .ViewModel("DocInfoProxy", [](VM& vm) { return vm.GetDocInfoProxy(); })
            .ViewModel("AnnotationsProxy", [](VM& vm) { return vm.GetAnnotationsProxy(); })
            .ViewModel("InsertPageOptionsProxy", [](VM& vm) { return vm.GetInsertPageOptionsProxy(); })
            .ViewModel("RotatePageOptionsProxy", [](VM& vm) { return vm.GetRotatePageOptionsProxy(); })
            .ViewModel("DeletePageOptionsProxy", [](VM& vm) { return vm.GetDeletePageOptionsProxy(); })
            .Command("CommandSaveAndClose", [](VM& vm) -> ICommand& { return vm.CommandSaveAndClose; })
            .Command("CommandSaveAs", [](VM& vm) -> ICommand& { return vm.CommandSaveAs; })
            .Command("CommandSaveAsAdvanced", [](VM& vm) -> ICommand& { return vm.CommandSaveAsAdvanced; })
            .Command("CommandSaveAsTemplate", [](VM& vm) -> ICommand& { return vm.CommandSaveAsTemplate; })
            .Command("CommandPrint", [](VM& vm) -> ICommand& { return vm.CommandPrint; })
            .Command("CommandShare", [](VM& vm) -> ICommand& { return vm.CommandShare; })
            .Command("CommandExportUserMarkup", [](VM& vm) -> ICommand& { return vm.CommandExportUserMarkup; })
            .Command("CommandReportIssue", [](VM& vm) -> ICommand& { return vm.CommandReportIssue; })
            .Command("CommandLaunchHelpCenter", [](VM& vm) -> ICommand& { return vm.CommandLaunchHelpCenter; });
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
