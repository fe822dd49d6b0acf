/*
 * Supplies the functions that open the bookmark and signature dialogs and stores them in the modal
 * factory table. Each one prepares a scope, resolves what its view model needs, wraps the view
 * model in a view and returns the task from ShowModal. The order matters: a view model must be
 * filled or attached before its view is created.
 */
#include "Kv.App/Views/Parts/Dialogs/DialogModals.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/ViewModels/Dialogs/BookmarkFormV2ViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/BookmarkFormV2.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

namespace Kestrova::Views::Parts::Dialogs {

using Services::Modal::IModalService;
using Services::Modal::ModalService;
using Shared::Types::Async::SharedTask;

namespace {

SharedTask<void> ShowAddBookmark(ModalService& modals, IModalService::CreateBookmarkDelegate createUpdateBookmark,
                                 QString title, std::uint32_t currentPageNumber, int maxDocumentPageNumber,
                                 QString saveButtonText)
{
    // Initialised before the view exists, because the BookmarkFormV2 constructor creates the face,
    // whose first reads should already find the title, pages and button text.
    auto form = modals.PrepareScope().Resolve<ViewModels::Dialogs::BookmarkFormV2ViewModel>();
    form->Initilize(std::move(createUpdateBookmark), std::move(title), currentPageNumber, maxDocumentPageNumber,
                    std::move(saveButtonText));
    return modals.ShowModal(std::make_shared<BookmarkFormV2>(std::move(form)), false);
}

SharedTask<void> ShowCreateSignatureV2(ModalService& modals, QImage qrCode, int generationType)
{
    // Held by reference so that all services below come from the same scope.
    auto& scope = modals.PrepareScope();
    // Casts only the values 0 to 2. A 1 is converted as it stands, while -1 or 3 falls back to
    // FreeHand instead of becoming an enum value with no meaning.
    const auto type = generationType >= 0 && generationType <= 2 ? static_cast<SignatureGenerationType>(generationType)
                                                                 : SignatureGenerationType::FreeHand;
    auto viewModel = std::make_shared<CreateSignatureV2ViewModel>(
        Shared::Document::Services::ServiceLocator::CanvasServiceLocator::GeometryService(),
        scope.Resolve<Services::Signatures::ISignatureService>(), scope.Resolve<AppData::User::IAppCloudState>(),
        modals.Screen(), scope.Resolve<Services::IDialogService>(), std::move(qrCode), type);
    return modals.ShowModal(std::make_shared<CreateSignatureV2>(std::move(viewModel)), false);
}

SharedTask<void> ShowCreateSignatureFromWeb(ModalService& modals)
{
    auto& scope = modals.PrepareScope();
    auto viewModel = std::make_shared<CreateSignatureFromWebViewModel>(
        scope.Resolve<Services::Signatures::ISignatureService>(), scope.Resolve<Services::IUIThreadService>(),
        std::static_pointer_cast<IModalService>(scope.Resolve<IModalService>()),
        scope.Resolve<Services::IDialogService>());
    // Attach calls weak_from_this, which needs an owning shared_ptr, so it cannot move into the
    // constructor. Running it before ShowModal lets a signature that has already arrived be taken
    // up before the view is built.
    viewModel->Attach();
    return modals.ShowModal(std::make_shared<CreateSignatureFromWeb>(std::move(viewModel)), false);
}

} // namespace

void RegisterDialogModals(Services::Modal::ModalFactories& modals)
{
    modals.AddBookmark = ShowAddBookmark;
    modals.CreateSignatureV2 = ShowCreateSignatureV2;
    modals.CreateSignatureFromWeb = ShowCreateSignatureFromWeb;
    // Must name the same view class that ShowCreateSignatureFromWeb shows, since the query goes by
    // view type.
    modals.IsCreateSignatureFromWebActive = [](const ModalService& m) {
        return m.IsViewActive<CreateSignatureFromWeb>();
    };
}

} // namespace Kestrova::Views::Parts::Dialogs
