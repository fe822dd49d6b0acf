#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureCreationEnums.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Parts::Dialogs {

// The choice modal through which a new signature enters the bank: the
// user's name, the phone-signing code, and the three ways to make one.
// The phone card is off while no web address is configured.
class CreateSignatureSelectionViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    using SignaturePtr = Services::Signatures::ISignatureService::SignaturePtr;

    // Shown when nobody is signed in.
    static inline const QString PlaceholderName = QStringLiteral("Your Name");

    // Throws ArgumentNullException naming "signatureService", "modalService"
    // or "uiThreadService". cloudState may be null: nobody is signed in.
    CreateSignatureSelectionViewModel(std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                                      std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                                      std::shared_ptr<Services::Modal::IModalService> modalService,
                                      std::shared_ptr<Services::IUIThreadService> uiThreadService);

    const QString& SignatureName() const { return _signatureName; }
    // The phone-signing code; null until Init, and without a web address.
    const QImage& Qrcode() const { return _qrcode; }
    bool IsMobileSignAvailable() const { return !_qrcode.isNull(); }
    bool IsCreatingSignature() const { return _isCreatingSignature; }

    // Makes the code before the modal shows.
    virtual Shared::Types::Async::SharedTask<void> Init();
    // A signature drawn on a phone while the modal shows: the phone
    // modal opens on the UI thread unless it is already showing.
    virtual void OnReceivedSignature(SignaturePtr signature);
    const SignaturePtr& ReceivedSignature() const { return _received; }

    void OpenDrawSignaturePanel() { OpenSignaturePanel(SignatureGenerationType::FreeHand); }
    void AutoGenerateSignatureFromFont() { OpenSignaturePanel(SignatureGenerationType::FontText); }
    void OpenMobileSignPanel();
    void OpenSignaturePanel(SignatureGenerationType type);

    Shared::Foundation::RelayCommand<> AutoGenSignatureCommand{[this] { AutoGenerateSignatureFromFont(); }};
    Shared::Foundation::RelayCommand<> DrawSignatureCommand{[this] { OpenDrawSignaturePanel(); }};
    Shared::Foundation::RelayCommand<> MobileSignCommand{[this] { OpenMobileSignPanel(); },
                                                         [this] { return IsMobileSignAvailable(); }};

    // The code the creation modal shows: the phone-signing code, or a blank
    // picture without one.
    QImage QrcodeOrBlank() const;

    static const Shared::Foundation::Qml::BindingTable<CreateSignatureSelectionViewModel>& Bindings();

protected:
    // For doubles that only record what the toolbar asks.
    CreateSignatureSelectionViewModel() = default;

private:
    std::shared_ptr<Services::Signatures::ISignatureService> _signatureService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    QString _signatureName = PlaceholderName;
    QImage _qrcode;
    bool _isCreatingSignature = false;
    SignaturePtr _received;
};

// Makes the modal's view for its view model; null while no view exists.
using CreateSignatureSelectionFactory =
    std::function<std::shared_ptr<Services::Modal::IModalContent>(std::shared_ptr<CreateSignatureSelectionViewModel>)>;

} // namespace Kestrova::Views::Parts::Dialogs
