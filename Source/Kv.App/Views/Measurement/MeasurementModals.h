#pragma once

namespace Kestrova::Services::Modal {
struct ModalFactories;
}

namespace Kestrova::Views::Measurement {

// The calibration form over a page and the length measured on it.
void RegisterMeasurementModals(Services::Modal::ModalFactories& modals);

} // namespace Kestrova::Views::Measurement
