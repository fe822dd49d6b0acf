#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Numerics/Enums.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include <QString>

#include <optional>

namespace Kestrova::Controls {

// Turns page points into the unit the protractor's rulers show and writes
// their labels: in a plain unit, or through the page's measure.
class CircularProtractorCalibrator
{
public:
    using LengthUnit = Shared::Types::Numerics::LengthUnit;

    // A unit without a factor fails with an out-of-range error ("unit").
    explicit CircularProtractorCalibrator(LengthUnit unit);
    // A measure whose first ScaleX multiplier is missing, zero or not a
    // positive number (or that has no distance format) cannot scale: the
    // calibrator falls back to fallbackUnit and logs it.
    explicit CircularProtractorCalibrator(const Shared::Document::Data::DataMeasure& measurement,
                                          LengthUnit fallbackUnit = LengthUnit::Millimeters);

    // How many page points make one unit.
    double PostScriptPointsPerUnit() const { return _postScriptPointsPerUnit; }
    bool HasMeasurement() const { return _measurement.has_value(); }
    LengthUnit Unit() const { return _unit; }

    QString GetString(double postScriptPoints) const;
    // Below 10 units with up to two decimals, from 10 on with at most one,
    // in the user's number format.
    QString GetString(Shared::Types::Numerics::Length length) const;

private:
    LengthUnit _unit = LengthUnit::Millimeters;
    std::optional<Shared::Document::Data::DataMeasure> _measurement;
    double _postScriptPointsPerUnit = 1;
};

} // namespace Kestrova::Controls
