/*
 * Declares the picker's first page, a view model that combines fixed standard lists with a custom
 * list kept in step with the template service. The selection is one shared SelectedHolder, and the
 * per-list indexes are computed from it instead of being stored. A view calls SubscribeEvents when
 * it loads and UnSubsribeEvents when it unloads, while a second subscription covers the time a
 * template is being created. State that the view shows changes through SetValue, which names the
 * property for the binding table.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/PageTemplateViewModelBase.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/SignInFollower.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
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

// The picker's first page: every kind of template at a glance (all
// notetaking ones, four grids, all music ones) and, for a signed-in user,
// up to five custom templates with add, rename and delete. Made through
// Create; used on the UI thread.
class TemplateOverviewViewModel final : public PageTemplateViewModelBase,
                                        public std::enable_shared_from_this<TemplateOverviewViewModel>
{
    // Outside code cannot name this type, which steers construction to Create, yet
    // std::make_shared can still reach the public constructor.
    struct PrivateToken
    {
    };

public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using TemplateService = Services::CustomTemplate::IDocumentTemplateService;
    using CreateTemplateViewModelFactory = std::function<std::shared_ptr<CreateTemplate::CreateTemplateViewModel>()>;
    using CreateTemplateViewFactory = std::function<std::shared_ptr<Services::Modal::IModalContent>(
        std::shared_ptr<CreateTemplate::CreateTemplateViewModel>)>;
    using SectionAction = std::function<void(int)>;

    // The limit up to which the custom templates are all shown. Beyond it the page shows
    // GridsAndGraphsShown of them: 5 held gives 5 entries, 6 held gives 4.
    static constexpr int MaxDisplayTemplates = 5;
    // Also sets how many custom templates remain when there are too many, so changing it affects
    // both lists.
    static constexpr int GridsAndGraphsShown = 4;
    // The picker's sections the view-all links open.
    static constexpr int GridsAndGraphsSection = 2;
    // Passed to the view section action as is, so the function set there has to use the same
    // numbering.
    static constexpr int CustomSection = 4;

    // Throws ArgumentNullException naming "modalService", "uiThreadService"
    // or "appModelApp". Starts loading the custom templates.
    static std::shared_ptr<TemplateOverviewViewModel>
    Create(std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<Services::ILoginService> loginService,
           std::shared_ptr<TemplateService> documentTemplateService,
           std::shared_ptr<Services::Modal::IModalService> modalService,
           std::shared_ptr<Services::IUIThreadService> uiThreadService, std::shared_ptr<AppData::IAppModelApp> appModelApp,
           std::shared_ptr<AppData::User::AppUserState> appUserState,
           CreateTemplateViewModelFactory createTemplateViewModelFactory,
           CreateTemplateViewFactory createTemplateViewFactory);

    // Public only for std::make_shared. It does not load the custom templates; that is left to
    // Create.
    TemplateOverviewViewModel(PrivateToken, std::shared_ptr<ThemeApplicator> themeApplicatorService,
                              std::shared_ptr<Services::ILoginService> loginService,
                              std::shared_ptr<TemplateService> documentTemplateService,
                              std::shared_ptr<Services::Modal::IModalService> modalService,
                              std::shared_ptr<Services::IUIThreadService> uiThreadService,
                              std::shared_ptr<AppData::IAppModelApp> appModelApp,
                              std::shared_ptr<AppData::User::AppUserState> appUserState,
                              CreateTemplateViewModelFactory createTemplateViewModelFactory,
                              CreateTemplateViewFactory createTemplateViewFactory);
    // Disconnects the service handlers first, because they call back into this object.
    ~TemplateOverviewViewModel() override;

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    // Asks the app model on each read and raises no notification of its own.
    bool IsStoreAndShareAvailable() const;
    bool IsLoggedIn() const { return _isLoggedIn; }
    bool HasCustomTemplates() const { return _hasCustomTemplates; }
    bool IsCustomTemplatesGreaterThanMaxDisplay() const { return _isCustomTemplatesGreaterThanMaxDisplay; }
    // What the page says after a failure; empty otherwise.
    const QString& ErrorMessage() const { return _errorMessage; }

    // Inside this class the plain name means this getter, so the type has to be written with its
    // CreateTemplate qualifier, here and in the member declarations.
    const std::shared_ptr<CreateTemplate::EditTemplateViewModel>& EditTemplateViewModel() const { return _editTemplateViewModel; }
    // Stores the value without a notification; the next rename uses whatever is set at that time.
    void SetEditTemplateViewModel(std::shared_ptr<CreateTemplate::EditTemplateViewModel> value) { _editTemplateViewModel = std::move(value); }
    const std::shared_ptr<CreateTemplate::DeleteTemplateViewModel>& DeleteTemplateViewModel() const { return _deleteTemplateViewModel; }
    void SetDeleteTemplateViewModel(std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> value) { _deleteTemplateViewModel = std::move(value); }
    const SectionAction& ViewSectionAction() const { return _viewSectionAction; }
    // May be left empty, in which case the two view-all commands have no effect.
    void SetViewSectionAction(SectionAction value) { _viewSectionAction = std::move(value); }

    // Each list's pick as the view shows it.
    int NotetakingSelectedIndex() const { return IndexIn(NotetakingsOverlayHolders(), SelectedHolder()); }
    // Picks through the shared selection, so choosing here also replaces a pick made in another
    // list.
    void SetNotetakingSelectedIndex(int index) { SelectIn(NotetakingsOverlayHolders(), index); }
    int GridsAndGraphsSelectedIndex() const { return IndexIn(GridsAndGraphsOverlayHolders(), SelectedHolder()); }
    void SetGridsAndGraphsSelectedIndex(int index) { SelectIn(GridsAndGraphsOverlayHolders(), index); }
    int MusicSelectedIndex() const { return IndexIn(MusicsOverlayHolders(), SelectedHolder()); }
    void SetMusicSelectedIndex(int index) { SelectIn(MusicsOverlayHolders(), index); }
    // Relies on the custom list being non-null; the constructor installs an empty one, and a
    // replacement must not be null either.
    int CustomSelectedIndex() const { return IndexIn(*CustomOverlayHolders(), SelectedHolder()); }
    void SetCustomSelectedIndex(int index) { SelectIn(*CustomOverlayHolders(), index); }

    // While the view is loaded.
    void SubscribeEvents();
    // Ends only the view's own subscription. One made for a template being added goes on.
    void UnSubsribeEvents();
    // True from the moment the creation step subscribes until the service announces AddedTemplate
    // or the page is destroyed.
    bool IsAddingTemplate() const { return _addingSubscription.IsConnected(); }

    // Logs its failures and reports them through ErrorMessage instead of passing them to the
    // caller. Without a template service it finishes at once.
    Shared::Types::Async::SharedTask<void> Initialize();
    // Shows the first four or all of the service's templates; a run that a
    // later one overtook publishes nothing.
    Shared::Types::Async::SharedTask<void> SynchronizeTemplates();
    // Reacts to AddedTemplate, RemovedTemplateId and DocumentTemplates, each of which leads to a
    // full rebuild of the custom list.
    void OnDocumentTemplateServicePropertyChanged(const QString& propertyName);
    void DoViewAllGridsAndGraphs();
    void DoViewAllCustom();
    void DoAddTemplate();
    void DoLogin();
    // Takes the holder by value, so the coroutine has its own reference while it is suspended.
    Shared::Types::Async::SharedTask<void> DoRenameTemplate(HolderPtr holder);
    Shared::Types::Async::SharedTask<void> DoDeleteTemplate(HolderPtr holder);

    // The command objects are created in the constructor and never replaced, so these references
    // stay valid as long as the page does.
    Shared::Foundation::RelayCommand<void>& ViewAllGridsAndGraphsCommand() { return *_viewAllGridsAndGraphsCommand; }
    Shared::Foundation::RelayCommand<void>& ViewAllCustomCommand() { return *_viewAllCustomCommand; }
    Shared::Foundation::RelayCommand<void>& AddTemplateCommand() { return *_addTemplateCommand; }
    Shared::Foundation::RelayCommand<void>& LoginCommand() { return *_loginCommand; }
    Shared::Foundation::RelayCommand<HolderPtr>& RenameTemplateCommand() { return *_renameTemplateCommand; }
    Shared::Foundation::RelayCommand<HolderPtr>& DeleteTemplateCommand() { return *_deleteTemplateCommand; }

    static const Shared::Foundation::Qml::BindingTable<TemplateOverviewViewModel>& Bindings();

private:
    void SetErrorMessage(const QString& value) { SetValue(_errorMessage, value, "ErrorMessage"); }
    // Runs SynchronizeTemplates without a caller waiting for it, so its errors are caught, logged
    // and shown inside.
    void StartSynchronizing();

    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<Services::ILoginService> _loginService;
    // May be null; the page then shows only the standard templates.
    std::shared_ptr<TemplateService> _documentTemplateService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::User::AppUserState> _appUserState;
    CreateTemplateViewModelFactory _createTemplateViewModelFactory;
    CreateTemplateViewFactory _createTemplateViewFactory;

    // Set directly in the constructor, then through SetValue as the sign-in state changes, so the
    // view hears of later changes.
    bool _isLoggedIn = false;
    bool _hasCustomTemplates = false;
    bool _isCustomTemplatesGreaterThanMaxDisplay = false;
    QString _errorMessage;
    // Number of the newest synchronizing run. It only grows, and a run whose own number differs
    // must not touch the list.
    std::uint64_t _syncGeneration = 0;
    std::shared_ptr<CreateTemplate::EditTemplateViewModel> _editTemplateViewModel;
    std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> _deleteTemplateViewModel;
    SectionAction _viewSectionAction;

    // Started last among the sign-in steps, after _isLoggedIn has its first value.
    SignInFollower _signIn;
    // Connected between SubscribeEvents and UnSubsribeEvents. Members are destroyed in reverse
    // order, so the connections go before the services declared above them.
    Shared::Types::Framework::EventConnection _serviceSubscription;
    // Kept while the creation dialog covers the page; ends with the page.
    Shared::Types::Framework::EventConnection _addingSubscription;
    Shared::Types::Framework::EventConnection _selectionChanged;

    // Held by pointer because the constructor body creates them, after the null checks have
    // passed.
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _viewAllGridsAndGraphsCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _viewAllCustomCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _addTemplateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _loginCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<HolderPtr>> _renameTemplateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<HolderPtr>> _deleteTemplateCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
