/*
 * Routes a request for the calibration form to the modal service. The application's own
 * ModalService builds and shows the form itself; with another service the view is made here from
 * the factory's form.
 */
#include "Kv.App/Views/Measurement/CalibrationModal.h"

#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Measurement/CalibrationView.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Views::Measurement {

CalibrationModal::CalibrationModal(std::shared_ptr<Services::Modal::IModalService> modalService, ViewModelFactory factory)
    : _modalService(std::move(modalService)), _factory(std::move(factory))
{
    // An empty factory is accepted here, because it is needed only when the service is not a
    // ModalService; ShowCalibrationView throws in that case.
    Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
}

Shared::Types::Async::SharedTask<void> CalibrationModal::ShowCalibrationView(
    std::shared_ptr<Shared::Document::IPage> targetPage, double fromValue, Shared::Types::Numerics::LengthUnit fromUnit)
{
    if (auto service = std::dynamic_pointer_cast<Services::Modal::ModalService>(_modalService))
        return service->ShowCalibrationView(std::move(targetPage), fromValue, fromUnit);
    if (!_factory)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No calibration form to show."));
    auto view = std::make_shared<CalibrationView>(_factory(std::move(targetPage), fromValue, fromUnit));
    return _modalService->ShowModal(std::move(view), false);
}

} // namespace Kestrova::Views::Measurement
