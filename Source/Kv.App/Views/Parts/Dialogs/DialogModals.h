#pragma once

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Views::Parts::Dialogs {

// The dialogs shown as modals: the bookmark form and the signature creation
// modals (drawn, typed or from a phone).
void RegisterDialogModals(Services::Modal::ModalFactories& modals);

} // namespace Kestrova::Views::Parts::Dialogs
