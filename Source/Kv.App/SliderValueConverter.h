#pragma once

#include "Kv.App/Converters/IValueConverter.h"

namespace Kestrova {

// A slider's value with at most one decimal ("2.5", "3").
class SliderValueConverter : public Converters::IValueConverter
{
public:
    SliderValueConverter() = default;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

} // namespace Kestrova
