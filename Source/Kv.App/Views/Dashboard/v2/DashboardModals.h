#pragma once

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Views::Dashboard::v2 {

// The dashboard's modals: the keyboard shortcuts, the new-document menu, a
// cloud document's sharing, collaborators and new name, and the account's
// pane and upload address.
void RegisterDashboardModals(Services::Modal::ModalFactories& modals);

} // namespace Kestrova::Views::Dashboard::v2
