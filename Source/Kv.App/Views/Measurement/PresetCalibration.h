#pragma once

#include "Kv.Shared.Types/Numerics/Enums.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Kestrova::Views::Measurement {

// One drawing scale of the fixed catalogue: FromValue FromUnit on the page
// stand for ToValue ToUnit in reality, shown at Precision (decimal places,
// or the exponent n of the smallest fraction 1/2^n).
class PresetCalibration
{
public:
    enum class PresetCategory : int32_t { Custom = 0, StandardMetric = 1, StandardImperial = 2 };

    PresetCalibration() = default;

    // The 24 scales, new instances on every call.
    static std::vector<PresetCalibration> GetDefaultList();
    // The first preset whose title is the text, ordinally; none otherwise.
    static std::optional<PresetCalibration> GetMatch(const QString& title);
    static QString CategoryDisplayName(PresetCategory category);
    // The unit's short name ("mm", "ft", "in"); empty for Unknown.
    static QString UnitShortName(Shared::Types::Numerics::LengthUnit unit);

    PresetCategory Category = PresetCategory::Custom;
    int32_t Precision = DefaultDecimalPrecision;
    double FromValue = 0;
    Shared::Types::Numerics::LengthUnit FromUnit = Shared::Types::Numerics::LengthUnit::Unknown;
    double ToValue = 0;
    Shared::Types::Numerics::LengthUnit ToUnit = Shared::Types::Numerics::LengthUnit::Unknown;

    Shared::Types::Numerics::LengthPrecisionType FormatType() const { return _formatType; }
    // Resets Precision to the type's default.
    void SetFormatType(Shared::Types::Numerics::LengthPrecisionType value);
    void SetDefaultPrecision();
    bool IsFractional() const { return _formatType == Shared::Types::Numerics::LengthPrecisionType::Fractional; }

    QString GetTitle() const;
    QString Title() const { return GetTitle(); }

    friend bool operator==(const PresetCalibration& a, const PresetCalibration& b);
    int32_t GetHashCode() const;

    static constexpr int32_t DefaultDecimalPrecision = 2;
    static constexpr int32_t DefaultFractionalPrecision = 4;

private:
    Shared::Types::Numerics::LengthPrecisionType _formatType = Shared::Types::Numerics::LengthPrecisionType::Decimal;
};

} // namespace Kestrova::Views::Measurement
