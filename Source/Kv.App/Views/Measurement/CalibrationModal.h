#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include <memory>

namespace Kestrova::Views::Measurement {

// Opens the calibration dialog in the window's modal container for the
// calibration tool; completes when the dialog closes.
class CalibrationModal final : public ::Kestrova::Controls::ICalibrationModalService
{
public:
    // Both required (argument-null errors naming them).
    CalibrationModal(std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                     std::shared_ptr<::Kestrova::Controls::IShapeToolSettings> settings);

    ::Kestrova::Shared::Types::Async::SharedTask<void> ShowCalibrationView(
        std::shared_ptr<::Kestrova::Shared::Document::IPage> targetPage, double fromValue,
        ::Kestrova::Shared::Types::Numerics::LengthUnit fromUnit) override;

private:
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    std::shared_ptr<::Kestrova::Controls::IShapeToolSettings> _settings;
};

} // namespace Kestrova::Views::Measurement
