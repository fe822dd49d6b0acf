#pragma once

#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include "Kv.Shared.Types/Numerics/Enums.h"

#include <optional>

namespace Kestrova::Cloud::Data {

// FromValue in FromUnit corresponds to ToValue in ToUnit. Equal when the
// units and Precision are and both values lie within 0.0001 of the other's;
// DisplayUnit is not compared.
struct CalibrationDto
{
    Shared::Types::Numerics::LengthUnit FromUnit{};
    double FromValue = 0;
    Shared::Types::Numerics::LengthUnit ToUnit{};
    double ToValue = 0;
    double Precision = 0;
    Shared::Types::Numerics::LengthUnit DisplayUnit{};

    static constexpr double Tolerance = 0.0001;

    friend bool operator==(const CalibrationDto& a, const CalibrationDto& b);

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("fromUnit", self.FromUnit);
        v("fromValue", self.FromValue);
        v("toUnit", self.ToUnit);
        v("toValue", self.ToValue);
        v("precision", self.Precision);
        v("displayUnit", self.DisplayUnit);
    }
};
KV_CLOUD_RECORD_JSON(CalibrationDto)

struct CalibrationRootDto
{
    std::optional<CalibrationDto> Calibration;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("calibration", self.Calibration);
    }
};
KV_CLOUD_RECORD_JSON(CalibrationRootDto)

} // namespace Kestrova::Cloud::Data
