/*
 * Backs the banner over a tab that carries a build receipt. The constructor copies the model, the
 * title and a localised subtitle out of the receipt, and four commands then act on the tab. Save
 * as, share and close clear the host's receipt within the same call, while edit runs as a
 * coroutine and clears it once the builder has taken the model. A failed edit keeps the receipt
 * and puts a short error banner on the window's stack instead.
 */
#include "Kv.App/Views/BannerStack/Banners/DocBuilderReceiptBanner/DocBuilderReceiptBannerViewModel.h"

#include "Kv.App/Services/Contracts/IDocBuilderReceipt.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/DocumentHost.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

namespace Kestrova::Views::BannerStack::Banners {

using Shared::Diagnostics::Guard;

DocBuilderReceiptBannerViewModel::DocBuilderReceiptBannerViewModel(
    DocBuilderReceiptBannerActions actions, bool isStoreAndShareAvailable,
    std::shared_ptr<Services::DocumentHost> documentHost,
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> localizationService,
    std::weak_ptr<Services::IUIBannerStackService> uiBannerStackService)
    : _actions(std::move(actions))
    , _isStoreAndShareAvailable(isStoreAndShareAvailable)
    , _documentHost(std::move(documentHost))
    , _localizationService(std::move(localizationService))
    , _uiBannerStackService(std::move(uiBannerStackService))
    , _editCommand([this] {
        // shared_from_this() throws std::bad_weak_ptr when no shared_ptr owns the object, so the
        // view model must be made with make_shared or the like. Calling it inside the lambda puts
        // it at command time, after construction has ended.
        Shared::Types::Async::FireAndForget(DoEdit(shared_from_this()),
                                            QStringLiteral("Unable to edit the build again"));
    })
    , _saveAsCommand([this] { DoSaveAs(); })
    , _shareCommand([this] { DoShare(); })
    , _closeCommand([this] { DoClose(); })
{
    // These checks come before the host and the localisation service are used below. The banner
    // stack is not checked, since ShowEditFailed copes with one that is gone.
    Guard::IsNotNull(_actions.SendBuildModelToDocBuilder, "sendBuildModelToDocBuilder");
    Guard::IsNotNull(_actions.DoSaveDocumentHost, "doSaveDocumentHost");
    Guard::IsNotNull(_actions.DoUploadDocumentHost, "doUploadDocumentHost");
    Guard::IsNotNull(_documentHost, "documentHost");
    Guard::IsNotNull(_localizationService, "localizationService");
    const auto receipt = _documentHost->DocBuilderReceipt();
    if (!receipt)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The tab carries no build receipt."));
    // Kept as a member so that DoEdit can send the model without asking the host for its receipt
    // again.
    _model = receipt->Model();
    _title = receipt->Title();
    // The arguments are positional: a receipt of 12 pages passes 12 first, then the file size
    // already turned into text. Swapping them would put the size where the text expects the pages.
    _subtitle = _localizationService->LocalizeByKeyOrDefaultRaw(
        QStringLiteral("DocBuilderReceiptSubtitle"),
        {receipt->PageCount(), Shared::Types::Numerics::NumericExtensions::ReadableFileSize(receipt->FileSize())});
}

// Static with an owning self, so the coroutine frame keeps the view model alive across the await;
// a member coroutine would hold a bare this.
Shared::Types::Async::SharedTask<void> DocBuilderReceiptBannerViewModel::DoEdit(
    std::shared_ptr<DocBuilderReceiptBannerViewModel> self)
{
    // Set after the await has finished without throwing. Clearing the receipt then happens outside
    // the try, so an error from the host is not logged as a failed hand-over.
    bool handedOver = false;
    try {
        co_await self->_actions.SendBuildModelToDocBuilder(self->_model);
        handedOver = true;
    } catch (...) {
        // The exception stops here: it is logged, and the flag that stayed false leads to
        // ShowEditFailed below.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("Unable to send the build to the document builder"));
    }
    // The receipt stays when the builder could not take the build, so the user can try again.
    if (handedOver)
        self->_documentHost->SetDocBuilderReceipt(nullptr);
    else
        self->ShowEditFailed();
}

void DocBuilderReceiptBannerViewModel::ShowEditFailed()
{
    // The stack is held weakly and may be gone by the time a slow hand-over fails; the failure is
    // then in the log alone.
    auto banners = _uiBannerStackService.lock();
    if (!banners)
        return;
    // The key is fixed, so repeated failures address the same banner rather than one each. It is
    // timed, with five seconds as its duration.
    Services::SimpleBannerConfiguration failed(
        EditFailedBannerKey, _localizationService->LocalizeByKeyOrDefault(QStringLiteral("DocBuilderReceiptEditFailed"), {}),
        Services::BannerLifecycle::Timed, std::chrono::seconds(5));
    banners->AddOrUpdateBanner(Services::BannerStackExtensions::WithErrorStyle(std::move(failed)));
}

void DocBuilderReceiptBannerViewModel::DoSaveAs()
{
    // The receipt goes as soon as this call returns. If the action throws, the next line is
    // skipped and the receipt stays.
    _actions.DoSaveDocumentHost(_documentHost);
    _documentHost->SetDocBuilderReceipt(nullptr);
}

void DocBuilderReceiptBannerViewModel::DoShare()
{
    // Same order as in DoSaveAs: the upload is started first, so an exception from it leaves the
    // receipt in place.
    _actions.DoUploadDocumentHost(_documentHost);
    _documentHost->SetDocBuilderReceipt(nullptr);
}

void DocBuilderReceiptBannerViewModel::DoClose()
{
    _documentHost->SetDocBuilderReceipt(nullptr);
}

const Shared::Foundation::Qml::BindingTable<DocBuilderReceiptBannerViewModel>& DocBuilderReceiptBannerViewModel::Bindings()
{
    using VM = DocBuilderReceiptBannerViewModel;
    // Built on the first call and shared by all instances, which works because it holds member
    // pointers and no object state.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsStoreAndShareAvailable", &VM::IsStoreAndShareAvailable)
                                  .Property("Title", &VM::Title)
                                  .Property("Subtitle", &VM::Subtitle)
                                  .Command("EditCommand", &VM::EditCommand)
                                  .Command("SaveAsCommand", &VM::SaveAsCommand)
                                  .Command("ShareCommand", &VM::ShareCommand)
                                  .Command("CloseCommand", &VM::CloseCommand);
    return table;
}

} // namespace Kestrova::Views::BannerStack::Banners
