/*
 * Backs the choice modal: it takes the user's name once at construction, makes the phone-signing
 * code in Init, and passes that code and the chosen way of signing to the modal service. The
 * code's picture doubles as the switch for phone signing, which is available exactly while the
 * picture is not null, so Init has to run before the phone command can open anything. Modals are
 * started without waiting for their result.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureSelectionViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureCodeImageProvider.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureQrCode.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Parts::Dialogs {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;

CreateSignatureSelectionViewModel::CreateSignatureSelectionViewModel(
    std::shared_ptr<AppData::User::IAppCloudState> cloudState,
    std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : _signatureService(std::move(signatureService))
    , _modalService(std::move(modalService))
    , _uiThreadService(std::move(uiThreadService))
{
    // The members are checked, not the parameters, because the parameters have already been moved
    // from.
    Guard::IsNotNull(_signatureService, "signatureService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // The placeholder is already set by the member's initialiser, so a null cloud state or no user
    // leaves it standing.
    if (cloudState) {
        if (const auto user = cloudState->User())
            _signatureName = user->FirstName() + QLatin1Char(' ') + user->LastName();
    }
}

Shared::Types::Async::SharedTask<void> CreateSignatureSelectionViewModel::Init()
{
    // An object made by the protected default constructor has no services; for it Init ends here
    // and raises nothing.
    if (!_signatureService)
        co_return;
    const QString address = _signatureService->GetWebSignatureUrl();
    if (address.isEmpty()) {
        Logger::AsInformation(QStringLiteral("No web address: signing on a phone is off")).Write();
    } else {
        Logger::AsInformation(QStringLiteral("The phone signing code was made")).Write();
        _qrcode = SignatureQrCode::Render(address);
    }
    // All three values, and the command's condition, are read from the picture, so they are
    // announced once it is settled, with or without an address.
    RaisePropertyChanged("Qrcode");
    RaisePropertyChanged("QrcodeSource");
    RaisePropertyChanged("IsMobileSignAvailable");
    MobileSignCommand.Refresh();
}

QImage CreateSignatureSelectionViewModel::QrcodeOrBlank() const
{
    if (!_qrcode.isNull())
        return _qrcode;
    QImage blank(SignatureQrCode::Side, SignatureQrCode::Side, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

void CreateSignatureSelectionViewModel::OpenMobileSignPanel()
{
    // The method is public and can be called past the command's condition, so availability is
    // tested again.
    if (IsMobileSignAvailable())
        OpenSignaturePanel(SignatureGenerationType::MobileSign);
}

void CreateSignatureSelectionViewModel::OpenSignaturePanel(SignatureGenerationType type)
{
    if (!_modalService)
        return;
    _isCreatingSignature = true;
    RaisePropertyChanged("IsCreatingSignature");
    Shared::Types::Async::FireAndForget(_modalService->ShowCreateSignatureV2Modal(QrcodeOrBlank(), static_cast<int>(type)),
                                        QStringLiteral("Unable to show the signature creation"));
}

void CreateSignatureSelectionViewModel::OnReceivedSignature(SignaturePtr signature)
{
    _received = std::move(signature);
    if (!_modalService || !_uiThreadService)
        return;
    // The lambda holds the modal service itself instead of this, so it stays valid if the view
    // model is gone when it runs. The test for an open modal sits inside, so that it is made on
    // the UI thread right before showing.
    const auto modal = _modalService;
    _uiThreadService->Invoke([modal] {
        if (!modal->IsCreateSignatureFromWebActive())
            Shared::Types::Async::FireAndForget(modal->ShowCreateSignatureFromWebModal(),
                                                QStringLiteral("Unable to show the phone signature"));
    });
}

const Shared::Foundation::Qml::BindingTable<CreateSignatureSelectionViewModel>& CreateSignatureSelectionViewModel::Bindings()
{
    using VM = CreateSignatureSelectionViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("SignatureName", &VM::SignatureName)
                                  .Property("QrcodeSource", [](const VM& vm) { return SignatureCodeImageProvider::Publish(vm.Qrcode()); })
                                  .Property("IsMobileSignAvailable", &VM::IsMobileSignAvailable)
                                  .Command("AutoGenSignatureCommand", &VM::AutoGenSignatureCommand)
                                  .Command("DrawSignatureCommand", &VM::DrawSignatureCommand)
                                  .Command("MobileSignCommand", &VM::MobileSignCommand);
    return table;
}

} // namespace Kestrova::Views::Parts::Dialogs
