#include "Kv.App/Views/Measurement/CalibrationModal.h"

#include "Kv.App/Views/Measurement/CalibrationView.h"
#include "Kv.App/Services/Modal/ModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Measurement {

namespace {

Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalService> modalService,
                                                 std::shared_ptr<CalibrationView> view)
{
    auto shown = modalService->ShowModal(view, false);
    co_await std::move(shown);
}

} // namespace

CalibrationModal::CalibrationModal(std::shared_ptr<Services::Modal::IModalService> modalService,
                                   std::shared_ptr<Controls::IShapeToolSettings> settings)
    : _modalService(std::move(modalService)), _settings(std::move(settings))
{
    Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
    Shared::Diagnostics::Guard::IsNotNull(_settings, "settings");
}

Shared::Types::Async::SharedTask<void> CalibrationModal::ShowCalibrationView(
    std::shared_ptr<Shared::Document::IPage> targetPage, double fromValue, Shared::Types::Numerics::LengthUnit fromUnit)
{
    // The window's service makes the form and the view in the modal's scope.
    if (auto service = std::dynamic_pointer_cast<Services::Modal::ModalService>(_modalService))
        return service->ShowModal<CalibrationView, CalibrationForm, std::shared_ptr<Shared::Document::IPage>, double,
                                  Shared::Types::Numerics::LengthUnit>(std::move(targetPage), fromValue, fromUnit);
    std::weak_ptr<Services::Modal::IModalService> modal = _modalService;
    auto form = std::make_unique<CalibrationForm>(std::move(targetPage), fromValue, fromUnit, _settings->IsMetric(),
                                                  [modal] {
                                                      if (auto service = modal.lock())
                                                          service->Close();
                                                  });
    auto view = std::make_shared<CalibrationView>(std::move(form));
    return ShowModal(_modalService, std::move(view));
}

} // namespace Kestrova::Views::Measurement
