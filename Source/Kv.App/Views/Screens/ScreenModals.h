#pragma once

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Views::Screens {

// The screens shown as modals: the settings at a section, the release notes
// and the builder's page grid for extracting pages.
void RegisterScreenModals(Services::Modal::ModalFactories& modals);

} // namespace Kestrova::Views::Screens
