/*
 * Runs the new-document menu: its commands start coroutines that open, convert, photograph,
 * combine or upload documents. Opening, pictures, Office files and uploads share
 * CreateDocumentsFromFileBrowser, whose callback shows each host and closes the modal as it
 * arrives; the camera has its own path and error dialog. Create must be used to build it, because
 * subscribing needs a live shared pointer. Account, connection and app model events are passed to
 * the UI thread, where the three bound flags are read afresh.
 */
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentViewModel.h"

#include "Kv.App/Services/Contracts/ICameraService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>
#include <stdexcept>

namespace Kestrova::Views::Dashboard::v2::NewDocument {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::RelayCommand;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using Enumerations::AcceptedFiles;

namespace {

// A null host and a host whose document did not load both count as failures.
bool IsSuccessful(const NewDocumentViewModel::HostPtr& host)
{
    return host && host->ContextResponseStatus() == Controllers::ContextResponseType::Successful;
}

// False for an empty list, which is also what a failed file browser call yields.
bool AnySuccessful(const QList<NewDocumentViewModel::HostPtr>& hosts)
{
    return std::any_of(hosts.cbegin(), hosts.cend(), IsSuccessful);
}

} // namespace

std::shared_ptr<NewDocumentViewModel> NewDocumentViewModel::Create(Services services)
{
    // Two steps are needed: weak_from_this is still empty inside the constructor, so subscribing
    // there would leave handlers that never find their view model.
    auto viewModel = std::make_shared<NewDocumentViewModel>(PrivateToken{}, std::move(services));
    viewModel->Subscribe();
    return viewModel;
}

NewDocumentViewModel::NewDocumentViewModel(PrivateToken, Services services) : _s(std::move(services))
{
    // These run before anything is dereferenced below. The reported name can differ from the
    // field: a missing Screen is reported as "appModelUI" and a missing User as "cloudState".
    Guard::IsNotNull(_s.LoginService, "loginService");
    Guard::IsNotNull(_s.OperatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_s.DocumentHostService, "documentHostService");
    Guard::IsNotNull(_s.DocumentController, "documentController");
    Guard::IsNotNull(_s.FilesController, "filesController");
    Guard::IsNotNull(_s.ModalService, "modalService");
    Guard::IsNotNull(_s.ParentWindowService, "parentWindowService");
    Guard::IsNotNull(_s.UIThreadService, "uiThreadService");
    Guard::IsNotNull(_s.AppModel, "appModel");
    Guard::IsNotNull(_s.Screen, "appModelUI");
    Guard::IsNotNull(_s.User, "cloudState");
    Guard::IsNotNull(_s.WindowRegistrar, "windowRegistrar");
    Guard::IsNotNull(_s.Camera, "cameraService");
    Guard::IsNotNull(_s.Analytics, "analytics");
    Guard::IsNotNull(_s.Campaign, "campaign");
    Guard::IsNotNull(_s.Dialogs, "dialogService");
    Guard::IsNotNull(_s.Settings, "appSettings");

    // Written straight to the fields, since nobody can be bound to the object during construction.
    // Later changes go through the setters, which pass the property's name.
    _isOnline = _s.OperatingSystemInfo->HasInternetConnection();
    _isLoginRequired = ReadIsLoginRequired();
    _isUploadVisible = _s.AppModel->IsStoreAndShareAvailable();

    // Turns a member coroutine into a command handler. The bare this is enough because the
    // commands belong to the view model, and the coroutines take their own shared pointer. The
    // description is kept as a pointer, so it must be a string literal.
    const auto start = [this](SharedTask<void> (NewDocumentViewModel::*action)(), const char* description) {
        return [this, action, description] { FireAndForget((this->*action)(), QString::fromLatin1(description)); };
    };
    // The modal service takes over here; unlike the file entries, this handler does not close the
    // menu itself.
    _blankDocumentCommand = std::make_unique<RelayCommand<void>>([this] {
        FireAndForget(_s.ModalService->ShowBlankDocumentModal(), QStringLiteral("Unable to show the blank document dialog"));
    });
    _fromImageCommand = std::make_unique<RelayCommand<void>>(start(&NewDocumentViewModel::DoFromImage, "Unable to open pictures"));
    _fromCameraCommand = std::make_unique<RelayCommand<void>>(start(&NewDocumentViewModel::DoFromCamera, "Unable to take a photo"));
    _office365Command = std::make_unique<RelayCommand<void>>(start(&NewDocumentViewModel::DoOffice365, "Unable to convert"));
    _combineCommand = std::make_unique<RelayCommand<void>>(start(&NewDocumentViewModel::DoCombine, "Unable to combine"));
    _openFileCommand = std::make_unique<RelayCommand<void>>(start(&NewDocumentViewModel::DoOpenFile, "Unable to open"));
    _pinnedFoldersCommand = std::make_unique<RelayCommand<void>>([this] { _s.WindowRegistrar->ShowPinnedFolders(); });
    // The second function decides whether the command is enabled. It reads the cached flag, so the
    // command needs a Refresh whenever that flag changes.
    _uploadFileCommand = std::make_unique<RelayCommand<void>>(start(&NewDocumentViewModel::DoUploadFile, "Unable to upload"),
                                                              [this] { return _isOnline; });
    _loginCommand = std::make_unique<RelayCommand<void>>(start(&NewDocumentViewModel::DoLogin, "Unable to sign in"));
}

NewDocumentViewModel::~NewDocumentViewModel()
{
    // Ends the subscriptions explicitly. An update already queued for the UI thread does no harm,
    // as its weak pointer no longer locks.
    _accountChanged.Disconnect();
    _connectionChanged.Disconnect();
    _appModelChanged.Disconnect();
}

bool NewDocumentViewModel::ReadIsLoginRequired() const
{
    return !_s.User->KestrovaAccount().IsLoggedIn();
}

// The sources outlive the modal: each handler holds the view model weakly.
void NewDocumentViewModel::Subscribe()
{
    const std::weak_ptr<NewDocumentViewModel> weak = weak_from_this();
    // Copied so that a handler can reach the UI thread without touching the view model, which may
    // be gone.
    const auto ui = _s.UIThreadService;
    _accountChanged = _s.User->KestrovaAccount().PropertyChanged.Subscribe([weak, ui](const QString& name) {
        // An empty name is taken to mean that anything may have changed. A name other than the two
        // listed is dropped without a trip to the UI thread.
        if (!name.isEmpty() && name != u"IsLoggedIn" && name != u"LoginStatus")
            return;
        // The weak pointer is locked inside the queued call, not before it, because the view model
        // can die in between. The state is read there too, so the newest value wins.
        ui->Invoke([weak] {
            if (auto self = weak.lock())
                self->SetIsLoginRequired(self->ReadIsLoginRequired());
        }, true);
    });
    _connectionChanged = _s.OperatingSystemInfo->HasInternetConnectionChanged.Subscribe([weak, ui](auto*) {
        ui->Invoke([weak] {
            if (auto self = weak.lock()) {
                self->SetIsOnline(self->_s.OperatingSystemInfo->HasInternetConnection());
                // Must follow SetIsOnline: the command's enabled test reads _isOnline and would
                // otherwise report the old state.
                self->_uploadFileCommand->Refresh();
            }
        }, true);
    });
    _appModelChanged = _s.AppModel->PropertyChanged.Subscribe([weak, ui](const QString& name) {
        // Same filter as for the account: an empty name or the one property that matters.
        if (!name.isEmpty() && name != u"IsStoreAndShareAvailable")
            return;
        ui->Invoke([weak] {
            if (auto self = weak.lock())
                self->SetIsUploadVisible(self->_s.AppModel->IsStoreAndShareAvailable());
        }, true);
    });
}

// One file opening can call this several times, from the callback for each host and again from
// DoOpenFile.
void NewDocumentViewModel::CloseModal()
{
    _s.Screen->CloseActiveModalView();
}

// Both parameters are taken by value so that they live in the coroutine's own frame; references
// could dangle once it suspends.
SharedTask<QList<NewDocumentViewModel::HostPtr>>
NewDocumentViewModel::CreateDocumentsFromFileBrowser(AcceptedFiles acceptedFiles, QString errorMessage)
{
    // The callback gets a weak pointer, so a files controller that keeps it does not keep the view
    // model alive. The shared pointer below covers just this coroutine's run.
    const std::weak_ptr<NewDocumentViewModel> weak = weak_from_this();
    auto self = shared_from_this();
    auto opening = _s.FilesController->OpenFilesViaFileBrowser(
        [weak](const HostPtr& host) {
            // A null host is skipped, but the load status is not looked at: a host whose document
            // failed still becomes active and closes the menu.
            auto viewModel = weak.lock();
            if (!viewModel || !host)
                return;
            viewModel->_s.ParentWindowService->SetDocumentHost(host);
            viewModel->CloseModal();
        },
        false, acceptedFiles);
    QList<HostPtr> hosts;
    try {
        hosts = co_await std::move(opening);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(errorMessage).Write();
        // Callers treat an empty list as nothing opened, so after a failure they track and upload
        // nothing.
        hosts.clear();
    }
    co_return hosts;
}

SharedTask<void> NewDocumentViewModel::DoOpenFile()
{
    // A coroutine does not keep its object alive. This local sits in the frame and holds the view
    // model until the end, even after the modal has closed and let go of it.
    auto self = shared_from_this();
    auto opening = CreateDocumentsFromFileBrowser(AcceptedFiles::DocumentFileType,
                                                  QStringLiteral("Error occurred opening document"));
    const auto hosts = co_await std::move(opening);
    if (!AnySuccessful(hosts))
        co_return;
    // Searches from the back for the last document that opened: with A and B loaded and C failed,
    // B is chosen. It is set again because the callback may have left C active.
    const auto last = std::find_if(hosts.crbegin(), hosts.crend(), IsSuccessful);
    _s.ParentWindowService->SetDocumentHost(*last);
    CloseModal();
    // Counted once per pick, however many files were chosen.
    _s.Analytics->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
    _s.Campaign->TrackLocalDocumentViewedEvent();
}

SharedTask<void> NewDocumentViewModel::DoFromImage()
{
    auto self = shared_from_this();
    auto opening = CreateDocumentsFromFileBrowser(AcceptedFiles::ImageFileTypes,
                                                  QStringLiteral("Error occurred creating PDF from Image"));
    const auto hosts = co_await std::move(opening);
    if (!AnySuccessful(hosts))
        co_return;
    // Nothing is shown or closed here, as the callback has already done both for the hosts it
    // received.
    _s.Analytics->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
    _s.Campaign->TrackCreateDocumentEvent(Enumerations::CampaignLocation::ImageInsideApp);
    _s.Settings->IncrementUseCountByName(QStringLiteral("CreateDocumentFromImage"));
}

SharedTask<void> NewDocumentViewModel::DoOffice365()
{
    auto self = shared_from_this();
    auto opening = CreateDocumentsFromFileBrowser(AcceptedFiles::Office365FileTypes,
                                                  QStringLiteral("Error occurred during Office365 conversion"));
    const auto hosts = co_await std::move(opening);
    if (!AnySuccessful(hosts))
        co_return;
    // Follows the picture path, but is tracked as a viewed local document and adds no use count.
    _s.Analytics->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
    _s.Campaign->TrackLocalDocumentViewedEvent();
}

SharedTask<void> NewDocumentViewModel::DoFromCamera()
{
    auto self = shared_from_this();
    std::shared_ptr<Shared::Services::Storage::IFile> photo;
    // C++ does not allow co_await inside a catch block. The exception is stored here so that the
    // dialog can be awaited after the try statement.
    std::exception_ptr failure;
    // Declared outside the try so that the failure path can see whether a tab was made.
    HostPtr host;
    try {
        auto capturing = _s.Camera->CapturePhoto();
        photo = co_await std::move(capturing);
        // No photo is not treated as an error: the menu stays open and no message appears.
        if (!photo)
            co_return;
        // From here on the menu is gone, so a later failure has to be told in a dialog.
        CloseModal();
        auto creating = _s.DocumentController->CreateNewPdfAndContextDoc(QStringLiteral("New Document"), 1, photo);
        const auto response = co_await std::move(creating);
        // Both a failed response and a successful one without a document are thrown into the
        // handler below, so that they share its cleanup and message.
        if (!response.IsSuccessful() || !response.Result())
            throw std::runtime_error("the photo's document was not made");
        host = _s.DocumentHostService->CreateWithDocument(response.Result());
        if (!host)
            throw std::runtime_error("the photo's tab was not made");
        _s.Campaign->TrackCreateDocumentEvent(Enumerations::CampaignLocation::Camera);
        _s.Settings->IncrementUseCountByName(QStringLiteral("CreateDocumentFromCamera"));
        _s.ParentWindowService->SetDocumentHostById(response.Result()->DocId());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    Logger::WithException(failure).AsError(QStringLiteral("Unable to create a document from the camera")).Write();
    // Null if the failure came before the tab was made. Otherwise the tab is removed so that no
    // half-made document stays behind.
    if (host)
        _s.DocumentHostService->Remove(host);
    // The modal is gone already: the user would see nothing happen.
    using Shared::Services::Localization::Localizer;
    auto telling = _s.Dialogs->ShowMessageOkOnly(Localizer::LocalizeByKeyOrDefault(QStringLiteral("NewDocumentFailedTitle")),
                                                 Localizer::LocalizeByKeyOrDefault(QStringLiteral("CameraDocumentFailedMessage")));
    co_await std::move(telling);
}

SharedTask<void> NewDocumentViewModel::DoCombine()
{
    auto self = shared_from_this();
    auto showing = _s.ParentWindowService->ShowDocBuilder();
    co_await std::move(showing);
    // Reached when the builder's task completes, whatever came of it. If that task throws, the
    // menu stays open and the command's error description applies.
    CloseModal();
}

SharedTask<void> NewDocumentViewModel::DoUploadFile()
{
    auto self = shared_from_this();
    // Sign-in comes before the file browser, so a user who does not sign in is not asked to pick
    // files.
    if (_isLoginRequired) {
        auto signingIn = _s.LoginService->Login();
        co_await std::move(signingIn);
        // Read directly after the login, because the account's change event reaches the flag
        // through the UI thread and may not have arrived yet.
        SetIsLoginRequired(ReadIsLoginRequired());
        if (_isLoginRequired)
            co_return;
    }
    auto opening = CreateDocumentsFromFileBrowser(AcceptedFiles::DocumentFileType,
                                                  QStringLiteral("Error occurred uploading document"));
    // The files are opened as tabs first and then uploaded by id. For one loaded host, one null
    // and one failed, the upload action runs once.
    const auto hosts = co_await std::move(opening);
    for (const auto& host : hosts) {
        // A document that did not open has nothing to upload.
        if (!IsSuccessful(host))
            continue;
        // Calling an empty std::function throws, which would end the loop; the test turns that
        // into one warning per opened document.
        if (_s.UploadFile)
            _s.UploadFile(host->DocId());
        else
            Logger::AsWarning(QStringLiteral("Uploading is not available")).Write();
    }
}

SharedTask<void> NewDocumentViewModel::DoLogin()
{
    // Signing in from this menu continues into the upload, so the file browser opens once the
    // login succeeds. A user already signed in goes straight to it.
    return DoUploadFile();
}

const Shared::Foundation::Qml::BindingTable<NewDocumentViewModel>& NewDocumentViewModel::Bindings()
{
    using VM = NewDocumentViewModel;
    // The property names must match those the setters pass to SetValue, or bound QML would miss
    // the changes.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsOnline", &VM::IsOnline)
                                  .Property("IsLoginRequired", &VM::IsLoginRequired)
                                  .Property("IsUploadVisible", &VM::IsUploadVisible)
                                  .Command("BlankDocumentCommand", &VM::BlankDocumentCommand)
                                  .Command("FromImageCommand", &VM::FromImageCommand)
                                  .Command("FromCameraCommand", &VM::FromCameraCommand)
                                  .Command("Office365Command", &VM::Office365Command)
                                  .Command("CombineCommand", &VM::CombineCommand)
                                  .Command("OpenFileCommand", &VM::OpenFileCommand)
                                  .Command("PinnedFoldersCommand", &VM::PinnedFoldersCommand)
                                  .Command("UploadFileCommand", &VM::UploadFileCommand)
                                  .Command("LoginCommand", &VM::LoginCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::NewDocument
