#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"

#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>
#include <memory>

namespace Kestrova::Views::Parts::Dialogs {

// The choice modal through which a new signature enters the bank. Only what
// its callers use so far is declared; the signature forms' owner declares
// the rest (the name, the phone-signing code and the three ways).
class CreateSignatureSelectionViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    using SignaturePtr = Services::Signatures::ISignatureService::SignaturePtr;

    // Prepares the modal before it shows.
    virtual Shared::Types::Async::SharedTask<void> Init();
    // A signature drawn on another device while the modal shows.
    virtual void OnReceivedSignature(SignaturePtr signature);

    const SignaturePtr& ReceivedSignature() const { return _received; }

private:
    SignaturePtr _received;
};

// Makes the modal's view for its view model; null while no view exists.
using CreateSignatureSelectionFactory =
    std::function<std::shared_ptr<Services::Modal::IModalContent>(std::shared_ptr<CreateSignatureSelectionViewModel>)>;

} // namespace Kestrova::Views::Parts::Dialogs
