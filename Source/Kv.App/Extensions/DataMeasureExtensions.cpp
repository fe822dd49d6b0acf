/*
 * Converts between calibration records and page measures, and reads a number format's precision as
 * a count of digits or halvings. The record holds an exponent where the format holds the power
 * itself, so the directions differ by a logarithm.
 */
#include "Kv.App/Extensions/DataMeasureExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Extensions {

using Shared::Document::Data::DataMeasure;
using Shared::Document::Data::DataNumberFormat;
using Shared::Document::Data::NumberFormatType;
using Shared::Types::Numerics::LengthPrecision;
using Shared::Types::Numerics::LengthPrecisionType;
using Shared::Types::Numerics::LengthUnit;

DataMeasure DataMeasureExtensions::ToDataMeasure(const Cloud::Data::CalibrationDto& dto, LengthUnit defaultUnit)
{
    // NaN and infinity count as 0, since neither could be cast to an integer below. 2.9 becomes 2.
    const double precision = std::isfinite(dto.Precision) ? std::trunc(dto.Precision) : 0;
    return DataMeasure::CreateNew(dto.FromValue, dto.FromUnit, dto.ToValue, dto.ToUnit,
                                  static_cast<std::uint32_t>(std::clamp(precision, 0.0, 9.0)), defaultUnit,
                                  dto.DisplayUnit == LengthUnit::FeetFractionalInch, QString());
}

std::optional<LengthPrecision> DataMeasureExtensions::ToLengthPrecision(const DataNumberFormat& format)
{
    if (format.Precision() <= 0)
        return std::nullopt;
    const double precision = static_cast<double>(format.Precision());
    switch (format.Format()) {
    case NumberFormatType::Decimal:
        // The cast cuts off the fraction, so the small addition keeps a logarithm that lands just
        // under a whole number from losing one: 1000 gives 3 even if log10 returns
        // 2.9999999999999996.
        return LengthPrecision(static_cast<std::uint32_t>(std::log10(precision) + 1e-9), LengthPrecisionType::Decimal);
    case NumberFormatType::Fraction:
        // The same with powers of two: a precision of 16 gives 4.
        return LengthPrecision(static_cast<std::uint32_t>(std::log2(precision) + 1e-9), LengthPrecisionType::Fractional);
    default:
        return std::nullopt;
    }
}

Cloud::Data::CalibrationDto DataMeasureExtensions::ToCloudDto(const DataMeasure& measure)
{
    if (!measure.ScaleX() || measure.ScaleX()->isEmpty())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The measure has no scale."));
    const DataNumberFormat& format = measure.ScaleX()->first();
    Cloud::Data::CalibrationDto dto;
    dto.FromUnit = LengthUnit::PostScriptPoints;
    dto.FromValue = 1.0;
    dto.ToUnit = Shared::Types::Numerics::LengthUnitExtensions::ToLengthUnit(format.Units());
    dto.ToValue = format.Multiplier();
    // Back from the power to the exponent: a decimal precision of 100 is recorded as 2.
    dto.Precision = std::log10(static_cast<double>(format.Precision()));
    // Feet with fractional inches stands for the fraction format, the counterpart of the flag
    // ToDataMeasure passes. Otherwise the display unit copies ToUnit, which must be set by now.
    dto.DisplayUnit = format.Format() == NumberFormatType::Fraction ? LengthUnit::FeetFractionalInch : dto.ToUnit;
    return dto;
}

Cloud::Data::CalibrationDto DataMeasureExtensions::ToLocalDto(const DataMeasure& measure)
{
    return ToCloudDto(measure);
}

} // namespace Kestrova::Extensions
