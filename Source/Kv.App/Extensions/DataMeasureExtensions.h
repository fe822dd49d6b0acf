#pragma once

#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Numerics/LengthPrecision.h"

#include <optional>

namespace Kestrova::Extensions {

// Between the stored calibration record, the page measure and the
// precision choices of the calibration form.
class DataMeasureExtensions
{
public:
    // The measure the record states; its ratio label is the one the measure
    // composes. Precision is truncated toward zero.
    static Shared::Document::Data::DataMeasure ToDataMeasure(const Cloud::Data::CalibrationDto& dto,
                                                             Shared::Types::Numerics::LengthUnit defaultUnit);
    // Decimal 10^n gives (n, Decimal), Fraction 2^n gives (n, Fractional);
    // Round and Truncate, or a precision that is no positive power, none.
    static std::optional<Shared::Types::Numerics::LengthPrecision> ToLengthPrecision(
        const Shared::Document::Data::DataNumberFormat& format);
    // One page point is ToValue real units. Throws InvalidOperationException
    // for a measure without a ScaleX format.
    static Cloud::Data::CalibrationDto ToCloudDto(const Shared::Document::Data::DataMeasure& measure);
    static Cloud::Data::CalibrationDto ToLocalDto(const Shared::Document::Data::DataMeasure& measure);
};

} // namespace Kestrova::Extensions
