#pragma once

#include "Kv.App/Converters/TruthConverters.h"

namespace Kestrova::Themes::Converters {

// The themed views' brush choice; a brush is a colour here.
using BooleanToSolidColourBrushConverter = Kestrova::Converters::BooleanToBrushConverter;
using BooleanToAnythingConverter = Kestrova::Converters::BooleanToAnythingConverter;

// A number v as v percent in the culture's form, no decimals; anything else
// as it is.
class ToPercentageStringConverter : public Kestrova::Converters::IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant&) const override;
    // Throws NotImplementedException.
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override;
};

} // namespace Kestrova::Themes::Converters
