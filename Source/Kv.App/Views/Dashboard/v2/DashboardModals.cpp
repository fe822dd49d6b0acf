/*
 * Builds the dashboard's modals and puts their openers into the modal service's table. Each Show
 * function prepares a scope, takes services from it, makes or receives a view model, starts its
 * loading where there is some, and hands it over to be shown. The task returned is the modal
 * service's own, and loading is never joined to it, so a modal can open while its data is still on
 * the way. The functions are local to this namespace block, so other code reaches them through the
 * table that RegisterDashboardModals fills.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardModals.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsView.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailView.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardDocumentOperations.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentView.h"
#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentView.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptView.h"
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptViewModel.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsView.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsViewModel.h"

#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2 {

using Services::Modal::IModalService;
using Services::Modal::ModalService;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

namespace {

// Started, not awaited: a failure inside is logged by the view model, and
// anything that still escapes by the fire-and-forget guard.
template <typename ViewModel>
void StartInitialize(ViewModel& viewModel)
{
    // A template, because the view models passed in need share no base class, only an Initialize
    // whose result FireAndForget accepts.
    FireAndForget(viewModel.Initialize(), QStringLiteral("Unable to load the sharing screen"));
}

SharedTask<void> ShowNewDocument(ModalService& modals)
{
    // The scope is returned by reference and stays with the modal service; this function only
    // borrows it to resolve what the modal needs.
    auto& scope = modals.PrepareScope();
    auto viewModel = scope.Resolve<NewDocument::NewDocumentViewModel>();
    return modals.ShowModal(
        std::make_shared<NewDocument::NewDocumentView>(std::move(viewModel), scope.Resolve<ThemeApplicator>()), false);
}

SharedTask<void> ShowShare(ModalService& modals, const Cloud::Data::DocumentMetaDataDto& document)
{
    using Share::ShareView;
    using Share::ShareViewModel;
    // The factory is resolved here: a hook given to ShowModal would be taken
    // for one more run-time argument.
    auto viewModel = modals.PrepareScope().ResolveFactory<ShareViewModel, Cloud::Data::DocumentMetaDataDto>()(document);
    // Must come before the next statement, which moves the pointer away and leaves viewModel
    // empty.
    StartInitialize(*viewModel);
    // Only the view model is passed in; the view is named as a template argument and made by the
    // modal service, unlike in ShowNewDocument, which builds its view itself.
    return modals.ShowModalWorker<ShareView, ShareViewModel>(std::move(viewModel), {}, false);
}

SharedTask<void> ShowShareLinkSettings(ModalService& modals, const Cloud::Data::DocumentMetaDataDto& document)
{
    using Share::ShareLinkSettingsView;
    using Share::ShareLinkSettingsViewModel;
    // The document is known only when the modal is opened, so it is given to the resolved factory
    // as an argument and not looked up in the scope.
    auto viewModel =
        modals.PrepareScope().ResolveFactory<ShareLinkSettingsViewModel, Cloud::Data::DocumentMetaDataDto>()(document);
    StartInitialize(*viewModel);
    return modals.ShowModalWorker<ShareLinkSettingsView, ShareLinkSettingsViewModel>(std::move(viewModel), {}, false);
}

SharedTask<void> ShowCollaborators(ModalService& modals, const Cloud::Data::DocumentMetaDataDto& document,
                                   QImage thumbnail)
{
    using Collaborators::CollaboratorsView;
    using Collaborators::CollaboratorsViewModel;
    // The types listed for the factory must match the call in number and order: the document
    // first, then the image. The thumbnail was taken by value, so it can be moved on without
    // touching the caller's image.
    auto viewModel =
        modals.PrepareScope().ResolveFactory<CollaboratorsViewModel, Cloud::Data::DocumentMetaDataDto, QImage>()(
            document, std::move(thumbnail));
    StartInitialize(*viewModel);
    return modals.ShowModalWorker<CollaboratorsView, CollaboratorsViewModel>(std::move(viewModel), {}, false);
}

SharedTask<void> ShowUploadAndShare(ModalService& modals, std::shared_ptr<Share::UploadAndShareViewModel> viewModel)
{
    // Made by the opener, which reads the choice from it once this closes.
    auto& scope = modals.PrepareScope();
    // The pointer moved here is this function's own copy, so the opener's still refers to the same
    // view model after the view is gone. Nothing is initialized here, and the scope serves only to
    // find the theme applicator.
    return modals.ShowModal(
        std::make_shared<Share::UploadAndShareView>(std::move(viewModel), scope.Resolve<ThemeApplicator>()), false);
}

SharedTask<void> ShowRenameDocument(ModalService& modals, const Cloud::Data::DocumentMetaDataDto& document)
{
    using RenameDocument::RenameDocumentView;
    using RenameDocument::RenameDocumentViewModel;
    auto& scope = modals.PrepareScope();
    // Built directly and not through a factory, so each constructor argument is spelled out: a new
    // dependency of the view model has to be added to this call as well. The screen comes from the
    // modal service itself, the rest from the scope or the caller.
    auto viewModel = std::make_shared<RenameDocumentViewModel>(
        scope.Resolve<Cloud::Services::IDocumentService>(), scope.Resolve<Cloud::Services::IDocumentResourceService>(),
        scope.Resolve<Services::IUIThreadService>(), modals.Screen(), document);
    // Started while viewModel still holds the pointer, which the next statement moves into the
    // view. The thumbnail's task is separate from the returned one, so its failure doesn't reach
    // whoever awaits the modal.
    FireAndForget(viewModel->Initialize(), QStringLiteral("Unable to load the document's thumbnail"));
    return modals.ShowModal(std::make_shared<RenameDocumentView>(std::move(viewModel)), false);
}

SharedTask<void> ShowUserDetails(ModalService& modals)
{
    using UserDetails::UserDetailsView;
    using UserDetails::UserDetailsViewModel;
    auto& scope = modals.PrepareScope();
    // Made through the class's own Create function, not make_shared. No loading is started from
    // here, unlike for the modals that call Initialize.
    auto viewModel = UserDetailsViewModel::Create(
        scope.Resolve<Services::ILoginService>(), scope.Resolve<Cloud::Services::IDocumentResourceService>(),
        std::static_pointer_cast<IModalService>(scope.Resolve<IModalService>()),
        scope.Resolve<Services::IUIThreadService>(), scope.Resolve<AppData::User::IAppCloudState>(),
        scope.Resolve<AppData::User::AppUserState>());
    return modals.ShowModal(std::make_shared<UserDetailsView>(std::move(viewModel), scope.Resolve<ThemeApplicator>()),
                            false);
}

SharedTask<void> ShowEmail(ModalService& modals)
{
    using Email::EmailView;
    using Email::EmailViewModel;
    auto& scope = modals.PrepareScope();
    auto viewModel = std::make_shared<EmailViewModel>(scope.Resolve<AppData::User::IAppCloudState>(),
                                                      scope.Resolve<Cloud::Services::IDocumentService>(),
                                                      scope.Resolve<Services::ClipboardService>());
    // The address is loaded behind the open modal, so the view must cope with being shown before
    // it is there. As above, this has to precede the move into the view.
    FireAndForget(viewModel->Initialize(), QStringLiteral("Unable to load the upload address"));
    return modals.ShowModal(std::make_shared<EmailView>(std::move(viewModel), scope.Resolve<ThemeApplicator>()),
                            false);
}

SharedTask<void> ShowAddTag(ModalService& modals, QList<std::shared_ptr<Files::IDashboardFileModel>> files)
{
    using Files::DashboardDocumentOperations;
    using Files::DashboardLocalFileModel;
    using Tags::PreAddingTagsPromptView;
    using Tags::PreAddingTagsPromptViewModel;
    auto& scope = modals.PrepareScope();
    // Each upload is a new cloud document of the user's, opened in no tab.
    const auto operations = scope.Resolve<DashboardDocumentOperations>();
    // Adapts the shared upload operation to the shape the prompt expects: the six arguments pass
    // through unchanged and a null seventh is added. The capture holds its own reference to
    // operations, since the prompt may call this long after ShowAddTag has returned.
    DashboardLocalFileModel::UploadOperation upload =
        [operations](std::shared_ptr<DashboardLocalFileModel::IFile> file, QString token, QString name,
                     DashboardLocalFileModel::ManagerPtr manager, bool open, std::stop_token stop) {
            // Checked when an upload is asked for, not when the modal opens, so the prompt can be
            // shown without an upload operation. The lambda is a plain function and not a
            // coroutine, so this is thrown straight at the caller and not through the returned
            // task.
            if (!operations || !operations->Upload)
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Uploads are not available."));
            return operations->Upload(std::move(file), std::move(token), std::move(name), std::move(manager), open,
                                      stop, nullptr);
        };
    // The upload and the file list are moved in, so neither may be used after this. The arguments
    // go by position, so their order must follow the constructor's.
    auto viewModel = std::make_shared<PreAddingTagsPromptViewModel>(
        std::static_pointer_cast<IModalService>(scope.Resolve<IModalService>()),
        scope.Resolve<Services::ILoginService>(), std::move(upload), scope.Resolve<Services::ISessionExpiredService>(),
        scope.Resolve<DocumentOperations::DashboardStatusViewModel>(), scope.Resolve<AppData::User::AppUserState>(),
        scope.Resolve<AppData::User::IAppCloudState>(), std::move(files), scope.Resolve<Services::IDialogService>());
    // This view takes the template engine by reference as its first argument; the other views
    // built in these functions are given none.
    return modals.ShowModal(std::make_shared<PreAddingTagsPromptView>(
                                *Shared::Services::Controls::TemplateEngine::For(nullptr), std::move(viewModel)),
                            false);
}

} // namespace

// Assigns one opener per kind of modal, replacing what the table held for it; a field not named
// here stays as it was. Calling it again just sets the same openers.
void RegisterDashboardModals(Services::Modal::ModalFactories& modals)
{
    // The screen and its view model live as long as this modal.
    modals.KeyboardShortcuts = [](ModalService& m) { return m.ShowModal<KeyboardShortcuts::KeyboardShortcutsView>(); };
    // These are plain functions without captured state, so each opening makes a fresh view model,
    // except UploadAndShare, which is given one by its opener. Their parameters must fit the
    // signature of the field they are assigned to.
    modals.NewDocument = ShowNewDocument;
    modals.Share = ShowShare;
    modals.ShareLinkSettings = ShowShareLinkSettings;
    modals.Collaborators = ShowCollaborators;
    modals.UploadAndShare = ShowUploadAndShare;
    modals.RenameDocument = ShowRenameDocument;
    modals.UserDetails = ShowUserDetails;
    modals.Email = ShowEmail;
    modals.AddTag = ShowAddTag;
}

} // namespace Kestrova::Views::Dashboard::v2
