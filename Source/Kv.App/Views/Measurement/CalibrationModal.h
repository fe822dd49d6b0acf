#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include <functional>
#include <memory>

namespace Kestrova::Views::Measurement {

class CalibrationViewModel;

// The calibration tool's way to the modal calibration form: the window's
// modal service shows it (ShowCalibrationView); another modal service shows
// a view over a form made by the factory. Completes when the form closes.
class CalibrationModal final : public ::Kestrova::Controls::ICalibrationModalService
{
public:
    using ViewModelFactory = std::function<std::shared_ptr<CalibrationViewModel>(
        std::shared_ptr<::Kestrova::Shared::Document::IPage>, double, ::Kestrova::Shared::Types::Numerics::LengthUnit)>;

    // Throws ArgumentNullException ("modalService").
    explicit CalibrationModal(std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                              ViewModelFactory factory = {});

    ::Kestrova::Shared::Types::Async::SharedTask<void> ShowCalibrationView(
        std::shared_ptr<::Kestrova::Shared::Document::IPage> targetPage, double fromValue,
        ::Kestrova::Shared::Types::Numerics::LengthUnit fromUnit) override;

private:
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    ViewModelFactory _factory;
};

} // namespace Kestrova::Views::Measurement
