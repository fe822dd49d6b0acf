#pragma once

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Views::Modals {

// The modals of this folder: a document's markup export and the offer to
// become the default PDF application, in the older and the newer style.
void RegisterAppModals(Services::Modal::ModalFactories& modals);

} // namespace Kestrova::Views::Modals
