#pragma once

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// The blank-document dialog (with the saved defaults or on a template), the
// template picker that leads to it and the insert-pages dialog.
void RegisterBlankDocumentModals(Services::Modal::ModalFactories& modals);

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
