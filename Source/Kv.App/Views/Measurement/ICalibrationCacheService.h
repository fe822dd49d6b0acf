#pragma once

#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <optional>

namespace Kestrova::Views::Measurement {

// The default calibration kept on the device.
class ICalibrationCacheService
{
public:
    virtual ~ICalibrationCacheService() = default;

    virtual Shared::Types::Async::SharedTask<void> InitializationTask() const = 0;
    // Re-reads the file; none when there is no usable default.
    virtual Shared::Types::Async::SharedTask<std::optional<Cloud::Data::CalibrationDto>> Get() = 0;
    virtual Shared::Types::Async::SharedTask<void> Clear() = 0;
    // Replaces the default; Changed follows a completed write only, and a
    // failed write reaches the caller.
    virtual Shared::Types::Async::SharedTask<void> Save(Cloud::Data::CalibrationDto calibration) = 0;
    virtual const Shared::Types::Framework::Event<>& Changed() const = 0;
};

} // namespace Kestrova::Views::Measurement
