#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureSelectionViewModel.h"

namespace Kestrova::Views::Parts::Dialogs {

Shared::Types::Async::SharedTask<void> CreateSignatureSelectionViewModel::Init()
{
    co_return;
}

void CreateSignatureSelectionViewModel::OnReceivedSignature(SignaturePtr signature)
{
    _received = std::move(signature);
}

} // namespace Kestrova::Views::Parts::Dialogs
