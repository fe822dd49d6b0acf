/*
 * Fills the Calibration slot of the modal factories with a lambda that opens CalibrationView
 * together with its CalibrationViewModel. Registration itself shows nothing; the form appears when
 * the lambda is invoked with a modal service, a page and a measured length.
 */
#include "Kv.App/Views/Measurement/MeasurementModals.h"

#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Measurement/CalibrationView.h"
#include "Kv.App/Views/Measurement/CalibrationViewModel.h"

namespace Kestrova::Views::Measurement {

using Services::Modal::ModalService;
using Shared::Types::Numerics::LengthUnit;

void RegisterMeasurementModals(Services::Modal::ModalFactories& modals)
{
    // Made with its view in the modal scope.
    modals.Calibration = [](ModalService& m, std::shared_ptr<Shared::Document::IPage> targetPage, double fromValue,
                            LengthUnit fromUnit) {
        // The three template types after the view model spell out the arguments passed on, and
        // must stay in step with them.
        return m.ShowModal<CalibrationView, CalibrationViewModel, std::shared_ptr<Shared::Document::IPage>, double,
                           LengthUnit>(std::move(targetPage), fromValue, fromUnit);
    };
}

} // namespace Kestrova::Views::Measurement
