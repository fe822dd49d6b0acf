/*
 * Declares the state and commands behind the new-document menu, together with the bundle of
 * services they run on. Create takes that bundle, builds the object and subscribes it to outside
 * changes. Each command wraps an action that starts and is not awaited, while the Do methods
 * return tasks for callers that want to wait. Three cached flags tell the view about connection,
 * login and upload availability, and private setters keep them current.
 */
#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

namespace Kestrova::AppData {
// Forward declarations suffice for the services, as the header just names them inside shared
// pointers.
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::Services {
class IAnalytics;
class ICameraService;
class ICampaign;
class IDialogService;
class IDocumentHost;
class IDocumentHostService;
class IDocumentsController;
class IFiles;
class ILoginService;
class IOperatingSystemInfo;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Dashboard::v2::NewDocument {

// The menu of ways to start a document: blank, from pictures, camera or
// Office files, combining, opening, pinned folders and uploading. A
// successful entry closes the modal; a cancelled one leaves it open.
class NewDocumentViewModel final : public Shared::Foundation::ViewModelBase2,
                                   public std::enable_shared_from_this<NewDocumentViewModel>
{
    // Lets the constructor be public, as std::make_shared requires, while code outside the class
    // cannot name its first argument's type.
    struct PrivateToken
    {
    };

public:
    using HostPtr = std::shared_ptr<::Kestrova::Services::IDocumentHost>;
    // Uploads the open document of that id to the account.
    using UploadFileAction = std::function<void(QUuid)>;

    // Inside the class this name hides the Kestrova::Services namespace, which is why the types
    // below start with a leading ::.
    struct Services
    {
        std::shared_ptr<::Kestrova::Services::ILoginService> LoginService;
        std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> OperatingSystemInfo;
        std::shared_ptr<::Kestrova::Services::IDocumentHostService> DocumentHostService;
        std::shared_ptr<::Kestrova::Services::IDocumentsController> DocumentController;
        std::shared_ptr<::Kestrova::Services::IFiles> FilesController;
        std::shared_ptr<::Kestrova::Services::Modal::IModalService> ModalService;
        std::shared_ptr<::Kestrova::Services::IWorkspaceService> ParentWindowService;
        std::shared_ptr<::Kestrova::Services::IUIThreadService> UIThreadService;
        std::shared_ptr<AppData::IAppModelApp> AppModel;
        std::shared_ptr<AppData::UI::ActiveScreenState> Screen;
        std::shared_ptr<AppData::User::AppUserState> User;
        std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> WindowRegistrar;
        std::shared_ptr<::Kestrova::Services::ICameraService> Camera;
        std::shared_ptr<::Kestrova::Services::IAnalytics> Analytics;
        std::shared_ptr<::Kestrova::Services::ICampaign> Campaign;
        std::shared_ptr<::Kestrova::Services::IDialogService> Dialogs;
        // Where the uses of "from image" and "from camera" are counted.
        std::shared_ptr<AppData::Settings::AppSettings> Settings;
        // May be empty, so it has to be tested before it is called.
        UploadFileAction UploadFile;
    };

    // Every service is required (ArgumentNullException naming it) but the
    // upload action, without which uploading only logs.
    static std::shared_ptr<NewDocumentViewModel> Create(Services services);
    // Leaves the object unsubscribed: its flags would keep their first values. Create does the
    // missing step.
    NewDocumentViewModel(PrivateToken, Services services);
    ~NewDocumentViewModel() override;

    // These three return cached values and do not ask the services, so they are as fresh as the
    // last event handled.
    bool IsOnline() const { return _isOnline; }
    bool IsLoginRequired() const { return _isLoginRequired; }
    bool IsUploadVisible() const { return _isUploadVisible; }

    // These tasks need the object to be owned by a shared pointer, as their coroutines call
    // shared_from_this.
    Shared::Types::Async::SharedTask<void> DoOpenFile();
    // Asks for a login first when one is required, and ends quietly if the user is still signed
    // out afterwards.
    Shared::Types::Async::SharedTask<void> DoUploadFile();
    // Reports its own failures in a dialog, unlike the file browser entries, which log them.
    Shared::Types::Async::SharedTask<void> DoFromCamera();
    Shared::Types::Async::SharedTask<void> DoFromImage();
    Shared::Types::Async::SharedTask<void> DoCombine();
    Shared::Types::Async::SharedTask<void> DoOffice365();
    // Another entry to DoUploadFile, so it does more than sign in.
    Shared::Types::Async::SharedTask<void> DoLogin();
    // Each host becomes the active tab as it is made; a failure of the
    // files controller is logged and gives none.
    Shared::Types::Async::SharedTask<QList<HostPtr>> CreateDocumentsFromFileBrowser(Enumerations::AcceptedFiles acceptedFiles,
                                                                                  QString errorMessage);

    // The references stay valid for the view model's lifetime: the constructor creates all the
    // commands and nothing replaces them later.
    Shared::Foundation::RelayCommand<void>& BlankDocumentCommand() { return *_blankDocumentCommand; }
    Shared::Foundation::RelayCommand<void>& FromImageCommand() { return *_fromImageCommand; }
    Shared::Foundation::RelayCommand<void>& FromCameraCommand() { return *_fromCameraCommand; }
    Shared::Foundation::RelayCommand<void>& Office365Command() { return *_office365Command; }
    Shared::Foundation::RelayCommand<void>& CombineCommand() { return *_combineCommand; }
    Shared::Foundation::RelayCommand<void>& OpenFileCommand() { return *_openFileCommand; }
    Shared::Foundation::RelayCommand<void>& PinnedFoldersCommand() { return *_pinnedFoldersCommand; }
    Shared::Foundation::RelayCommand<void>& UploadFileCommand() { return *_uploadFileCommand; }
    Shared::Foundation::RelayCommand<void>& LoginCommand() { return *_loginCommand; }

    static const Shared::Foundation::Qml::BindingTable<NewDocumentViewModel>& Bindings();

private:
    // Must run after a shared pointer owns the object, and once, since a second run would replace
    // the stored connections.
    void Subscribe();
    bool ReadIsLoginRequired() const;
    // The setters are meant for the UI thread once the view is bound; the event handlers switch to
    // it before calling them.
    void SetIsOnline(bool value) { SetValue(_isOnline, value, "IsOnline"); }
    void SetIsLoginRequired(bool value) { SetValue(_isLoginRequired, value, "IsLoginRequired"); }
    void SetIsUploadVisible(bool value) { SetValue(_isUploadVisible, value, "IsUploadVisible"); }
    void CloseModal();

    // Declared first among these fields, so the services are destroyed after the commands and
    // connections that use them.
    Services _s;
    bool _isOnline = false;
    // Starts as true, the signed-out state, until the constructor reads the account.
    bool _isLoginRequired = true;
    bool _isUploadVisible = false;
    // Held by pointer so that the commands can be created in the constructor's body, after the
    // services have been checked.
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _blankDocumentCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _fromImageCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _fromCameraCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _office365Command;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _combineCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _openFileCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _pinnedFoldersCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _uploadFileCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _loginCommand;
    // Empty until Subscribe fills them. The destructor disconnects all three before any field is
    // destroyed.
    Shared::Types::Framework::EventConnection _accountChanged;
    Shared::Types::Framework::EventConnection _connectionChanged;
    Shared::Types::Framework::EventConnection _appModelChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::NewDocument
