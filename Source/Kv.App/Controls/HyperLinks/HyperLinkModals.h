#pragma once

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Controls::HyperLinks {

// The prompt before a document's address opens.
void RegisterHyperLinkModals(Services::Modal::ModalFactories& modals);

} // namespace Kestrova::Controls::HyperLinks
