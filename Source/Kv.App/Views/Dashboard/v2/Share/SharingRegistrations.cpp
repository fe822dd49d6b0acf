/*
 * Teaches the container how to build the share dialog, the link settings and the collaborators
 * dialog. Each screen has two factories: one makes the view model from resolved services and the
 * document it is opened for, the other wraps a finished view model in a view. The view model is
 * therefore made first and then passed to the view's factory. Services are looked up when a
 * factory runs, not while the registrations are made.
 */
#include "Kv.App/Views/Dashboard/v2/Share/SharingRegistrations.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsView.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

namespace Kestrova::Views::Dashboard::v2::Share {

using namespace Shared::Services::DependencyInjection;
using Cloud::Data::DocumentMetaDataDto;
using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
using Collaborators::CollaboratorsView;
using Collaborators::CollaboratorsViewModel;

void RegisterSharingScreens(Container& container)
{
    // The types after the first two are arguments supplied with the request; here it is the
    // metadata of the document to share, which differs from one dialog to the next.
    container.RegisterFactory<ShareViewModel, ShareViewModel, DocumentMetaDataDto>(
        Lifetime::PerRequest(), [](const Resolver& r, DocumentMetaDataDto document) {
            // The object has to be created under a shared_ptr, because ShareViewModel's coroutines
            // call shared_from_this.
            return std::make_shared<ShareViewModel>(
                r.Resolve<Cloud::Services::IDocumentService>(), r.Resolve<Cloud::Services::IDocumentResourceService>(),
                r.Resolve<Cloud::IDataRepository>(), r.Resolve<Parts::Document::IDocumentClipboard>(),
                r.Resolve<::Kestrova::Services::Modal::IModalService>(),
                r.Resolve<::Kestrova::Services::IUIThreadService>(), std::move(document));
        });
    // The view takes the view model as an argument instead of resolving one, so the caller and the
    // page work on the same object.
    container.RegisterFactory<ShareView, ShareView, std::shared_ptr<ShareViewModel>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<ShareViewModel> viewModel) {
            return std::make_shared<ShareView>(std::move(viewModel), r.Resolve<ThemeApplicator>());
        });
    container.RegisterFactory<ShareLinkSettingsViewModel, ShareLinkSettingsViewModel, DocumentMetaDataDto>(
        Lifetime::PerRequest(), [](const Resolver& r, DocumentMetaDataDto document) {
            // The first two services come in the opposite order to ShareViewModel's, so the
            // argument lists cannot be copied from one factory to the other.
            return std::make_shared<ShareLinkSettingsViewModel>(
                r.Resolve<Cloud::Services::IDocumentResourceService>(), r.Resolve<Cloud::Services::IDocumentService>(),
                r.Resolve<Cloud::IDataRepository>(), r.Resolve<Parts::Document::IDocumentClipboard>(),
                r.Resolve<::Kestrova::Services::IDialogService>(), r.Resolve<AppData::User::IAppCloudState>(),
                r.Resolve<::Kestrova::Services::IUIThreadService>(), std::move(document));
        });
    container.RegisterFactory<ShareLinkSettingsView, ShareLinkSettingsView, std::shared_ptr<ShareLinkSettingsViewModel>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<ShareLinkSettingsViewModel> viewModel) {
            return std::make_shared<ShareLinkSettingsView>(std::move(viewModel), r.Resolve<ThemeApplicator>());
        });
    // Disposed with its last holder, the dialog's view: that ends the cache
    // subscription and the download registration.
    container.RegisterFactory<CollaboratorsViewModel, CollaboratorsViewModel, DocumentMetaDataDto, QImage>(
        Lifetime::PerRequestDisposable(), [](const Resolver& r, DocumentMetaDataDto document, QImage thumbnail) {
            // The thumbnail is supplied with the request along with the metadata, and both are
            // moved on, since the lambda owns its parameters.
            return std::make_shared<CollaboratorsViewModel>(
                r.Resolve<Cloud::Services::IDocumentService>(), r.Resolve<Cloud::Services::IDownloadService>(),
                r.Resolve<Cloud::IDataRepository>(), r.Resolve<Cloud::Services::IDocumentResourceService>(),
                r.Resolve<::Kestrova::Services::Modal::IModalService>(), r.Resolve<::Kestrova::Services::IUIThreadService>(),
                r.Resolve<AppData::User::IAppCloudState>(), std::move(document), std::move(thumbnail));
        });
    // The view itself is registered with the plain lifetime; only its view model above has the
    // disposable one.
    container.RegisterFactory<CollaboratorsView, CollaboratorsView, std::shared_ptr<CollaboratorsViewModel>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<CollaboratorsViewModel> viewModel) {
            return std::make_shared<CollaboratorsView>(std::move(viewModel), r.Resolve<ThemeApplicator>());
        });
}

} // namespace Kestrova::Views::Dashboard::v2::Share
