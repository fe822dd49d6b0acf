/*
 * Holds the state of the custom templates page, which QML reaches through the getters, the
 * commands and the table from Bindings. Objects have to be owned by a shared_ptr, since the
 * coroutines hold on to the view model while they wait. The view pairs SubscribeEvents with
 * UnSubsribeEvents as it loads and unloads, while a separate connection covers the time the
 * creation dialog is open. State changes go through SetProperty under the name QML binds to, apart
 * from internal fields such as _isLoading.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/SignInFollower.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova {
// Forward declarations are enough here, as these types appear only behind shared_ptr or in
// function signatures; the .cpp includes the full ones.
struct DocumentTemplate;
}
namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::Services {
class ILoginService;
class IUIThreadService;
}
namespace Kestrova::Services::CustomTemplate {
class IDocumentTemplateService;
}
namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {
class CreateTemplateViewModel;
class DeleteTemplateViewModel;
class EditTemplateViewModel;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The signed-in user's templates with their count against the limit: add
// (the creation dialog on a file), rename, delete, pick. Follows the
// template service's added and removed notifications. Made through Create;
// used on the UI thread.
class TemplateCustomViewModel final : public Shared::Foundation::ViewModelBase,
                                      public std::enable_shared_from_this<TemplateCustomViewModel>
{
    // Lets the constructor be public, as std::make_shared needs, while outside code cannot name
    // the type it asks for and goes through Create.
    struct PrivateToken
    {
    };

public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using TemplateService = Services::CustomTemplate::IDocumentTemplateService;
    using HolderPtr = std::shared_ptr<OverlayHolder>;
    using HolderList = Shared::Types::Collections::ObservableCollectionX<HolderPtr>;
    using BackgroundPatternAction = std::function<void(const HolderPtr&)>;
    using CreateTemplateViewModelFactory = std::function<std::shared_ptr<CreateTemplate::CreateTemplateViewModel>()>;
    // The creation dialog's page around its view model.
    using CreateTemplateViewFactory = std::function<std::shared_ptr<Services::Modal::IModalContent>(
        std::shared_ptr<CreateTemplate::CreateTemplateViewModel>)>;

    static constexpr int FiveColumnTemplateGridSize = 550;
    static constexpr int FourColumnTemplateGridSize = 460;

    // Throws ArgumentNullException naming "modalService", then
    // "uiThreadService". Starts loading the list.
    static std::shared_ptr<TemplateCustomViewModel>
    Create(std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<Services::ILoginService> loginService,
           std::shared_ptr<Services::Modal::IModalService> modalService,
           std::shared_ptr<Services::IUIThreadService> uiThreadService,
           std::shared_ptr<TemplateService> documentTemplateService,
           std::shared_ptr<AppData::User::AppUserState> appUserState,
           CreateTemplateViewModelFactory createTemplateViewModelFactory,
           CreateTemplateViewFactory createTemplateViewFactory);

    // Checks the services, builds the commands and starts following the sign-in, but loads
    // nothing; Create does that once the object is owned.
    TemplateCustomViewModel(PrivateToken, std::shared_ptr<ThemeApplicator> themeApplicatorService,
                            std::shared_ptr<Services::ILoginService> loginService,
                            std::shared_ptr<Services::Modal::IModalService> modalService,
                            std::shared_ptr<Services::IUIThreadService> uiThreadService,
                            std::shared_ptr<TemplateService> documentTemplateService,
                            std::shared_ptr<AppData::User::AppUserState> appUserState,
                            CreateTemplateViewModelFactory createTemplateViewModelFactory,
                            CreateTemplateViewFactory createTemplateViewFactory);
    ~TemplateCustomViewModel() override;

    int Id() const override;

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    const std::shared_ptr<HolderList>& CustomOverlayHolders() const { return _customOverlayHolders; }
    const HolderPtr& SelectedHolder() const { return _selectedHolder; }
    // Null clears the selection. A new holder is also passed to the background pattern action, if
    // one is set.
    void SetSelectedHolder(HolderPtr value);
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    int CustomTemplatesCount() const { return _customTemplatesCount; }
    int MaxCustomTemplateCount() const;
    bool IsMaxTemplateReached() const { return _isMaxTemplateReached; }
    bool ShowAddTemplatePlaceholder() const { return _showAddTemplatePlaceholder; }
    // Once true it stays true: a later failed refresh does not take it back.
    bool IsInitialized() const { return _isInitialized; }
    bool IsLoggedIn() const { return _isLoggedIn; }
    // The first load failed: the page offers to try again.
    bool HasLoadFailed() const { return _hasLoadFailed; }
    // What the page says after a failure; empty otherwise.
    const QString& ErrorMessage() const { return _errorMessage; }

    // The rename dialog's view model, handed to CustomTemplateEditing::Rename. Null until the
    // setter is called.
    const std::shared_ptr<CreateTemplate::EditTemplateViewModel>& EditTemplateViewModel() const { return _editTemplateViewModel; }
    void SetEditTemplateViewModel(std::shared_ptr<CreateTemplate::EditTemplateViewModel> value);
    // The same for CustomTemplateEditing::Delete.
    const std::shared_ptr<CreateTemplate::DeleteTemplateViewModel>& DeleteTemplateViewModel() const { return _deleteTemplateViewModel; }
    void SetDeleteTemplateViewModel(std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> value);
    // The property's own name begins with Set, so this is the getter, and the setter below carries
    // the word twice.
    const BackgroundPatternAction& SetBackgroundPatternAction() const { return _setBackgroundPatternAction; }
    // Replaces the action without announcing it or running it for the holder already selected; it
    // takes effect at the next change of selection.
    void SetSetBackgroundPatternAction(BackgroundPatternAction value) { _setBackgroundPatternAction = std::move(value); }

    // While the view is loaded.
    void SubscribeEvents();
    void UnSubsribeEvents();
    // True while the page still hears of the template being created.
    bool IsAddingTemplate() const { return _addingSubscription.IsConnected(); }

    // Finishes at once, changing nothing, when a load is already running or there is no template
    // service. A failed load is logged and shown through ErrorMessage instead of being thrown to
    // the caller.
    Shared::Types::Async::SharedTask<void> Initialize();
    // Does not test the add command's condition itself: called directly while signed out, it
    // starts the sign-in.
    void DoAddTemplate();
    Shared::Types::Async::SharedTask<void> DoRenameTemplate(HolderPtr holder);
    Shared::Types::Async::SharedTask<void> DoDeleteTemplate(HolderPtr holder);
    void DoLogin();

    Shared::Foundation::RelayCommand<void>& LoginCommand() { return *_loginCommand; }
    // Enabled while the page is initialized and the user signed in. The limit is not part of this
    // condition; it is published as IsMaxTemplateReached.
    Shared::Foundation::RelayCommand<void>& AddTemplateCommand() { return *_addTemplateCommand; }
    Shared::Foundation::RelayCommand<void>& RetryCommand() { return *_retryCommand; }
    Shared::Foundation::RelayCommand<HolderPtr>& RenameTemplateCommand() { return *_renameTemplateCommand; }
    Shared::Foundation::RelayCommand<HolderPtr>& DeleteTemplateCommand() { return *_deleteTemplateCommand; }

    static const Shared::Foundation::Qml::BindingTable<TemplateCustomViewModel>& Bindings();

private:
    // Adds the service's templates that the list lacks and leaves present holders in place, so a
    // selected holder keeps its identity.
    Shared::Types::Async::SharedTask<void> SynchronizeTemplates();
    Shared::Types::Async::SharedTask<void> AppendTemplate(std::shared_ptr<DocumentTemplate> documentTemplate);
    void SyncTemplateCount();
    void ShowSignIn(bool isLoggedIn);
    void OnDocumentTemplateServicePropertyChanged(const QString& propertyName);
    void SyncTemplateAddedEventSub();
    // Also refreshes the add command, so the flag should not be written directly.
    void SetIsInitialized(bool value);
    // An empty string clears the message.
    void SetErrorMessage(const QString& value) { SetProperty(_errorMessage, value, "ErrorMessage"); }

    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<Services::ILoginService> _loginService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<TemplateService> _documentTemplateService;
    std::shared_ptr<AppData::User::AppUserState> _appUserState;
    CreateTemplateViewModelFactory _createTemplateViewModelFactory;
    CreateTemplateViewFactory _createTemplateViewFactory;

    // Created once and changed in place. The pointer is not replaced, so whoever holds the list
    // keeps seeing its changes.
    std::shared_ptr<HolderList> _customOverlayHolders = std::make_shared<HolderList>();
    // May outlast its place in the list, in which case SelectedIndex gives -1.
    HolderPtr _selectedHolder;
    // This and the next two are written by SyncTemplateCount and are stale between a change to the
    // list and that call.
    int _customTemplatesCount = 0;
    bool _isMaxTemplateReached = false;
    bool _showAddTemplatePlaceholder = false;
    bool _isInitialized = false;
    bool _isLoggedIn = false;
    bool _hasLoadFailed = false;
    // Guards Initialize against overlapping runs. Not bound to QML, so it is set without a
    // notification.
    bool _isLoading = false;
    QString _errorMessage;
    std::shared_ptr<CreateTemplate::EditTemplateViewModel> _editTemplateViewModel;
    std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> _deleteTemplateViewModel;
    BackgroundPatternAction _setBackgroundPatternAction;

    // Started last in the constructor, because its callback ends in ShowSignIn, which uses the add
    // command. It gets a weak pointer and so does not keep the view model alive.
    SignInFollower _signIn;
    // Connected between SubscribeEvents and UnSubsribeEvents.
    Shared::Types::Framework::EventConnection _serviceSubscription;
    // Kept while the creation dialog covers the page; ends with the page.
    Shared::Types::Framework::EventConnection _addingSubscription;

    // The constructor fills all five commands, which lets the accessors dereference them without a
    // test.
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _loginCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _addTemplateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _retryCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<HolderPtr>> _renameTemplateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<HolderPtr>> _deleteTemplateCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
