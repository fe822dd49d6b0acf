#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>
#include <memory>

class QQuickItem;

namespace Kestrova::Services {
class IDialogService;
class ILegacyModalService;
namespace Signatures {
class ISignatureService;
}
} // namespace Kestrova::Services

namespace Kestrova::Views::Parts::Dialogs {

class SignatureSelectionViewModel;

// What a signature field's box asks when it is clicked: the signature bank
// as a form, queued on the window's legacy forms; the signature picked to
// insert, drawn to fill the box, or none when the form closed without one.
class FormSignatureChooser final
{
public:
    using FormFactory = std::function<std::shared_ptr<SignatureSelectionViewModel>(bool isInsertMode)>;

    // Throws ArgumentNullException naming "legacyModalService" or
    // "signatureSelectionViewModelFactory".
    FormSignatureChooser(std::shared_ptr<Services::ILegacyModalService> legacyModalService,
                         FormFactory signatureSelectionViewModelFactory);

    // A new item the caller owns, or null.
    Shared::Types::Async::SharedTask<QQuickItem*> Choose() const;

    // The bank's form over the window's services.
    static FormFactory FormsOf(std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                               std::shared_ptr<Services::IDialogService> dialogService);

private:
    std::shared_ptr<Services::ILegacyModalService> _legacyModalService;
    FormFactory _factory;
};

} // namespace Kestrova::Views::Parts::Dialogs
