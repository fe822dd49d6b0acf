// A calibration dialog for the tool tests that draw a calibration line
// without a window: the line is drawn and logged, no scale is set.
#pragma once

#include "Kv.App/Services/Tools/ShapeToolServices.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services::Tools {

class UnavailableCalibrationModal final : public Controls::ICalibrationModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowCalibrationView(std::shared_ptr<Shared::Document::IPage>, double fromValue,
                                                               Shared::Types::Numerics::LengthUnit) override
    {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The calibration dialog is not available"))
            .WithProperty(QStringLiteral("FromValue"), fromValue)
            .Write();
        co_return;
    }
};

} // namespace Kestrova::Services::Tools
