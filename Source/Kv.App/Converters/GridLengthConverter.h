#pragma once

#include "Kv.App/Converters/IValueConverter.h"

namespace Kestrova::Converters {

// A number of pixels as a column width ("GridLengthConverter"). A value that
// is no number, negative or not finite is refused with ArgumentException
// naming "value".
class GridLengthConverter final : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    static double ToPixels(const QVariant& value);
};

} // namespace Kestrova::Converters
