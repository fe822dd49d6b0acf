#pragma once

#include "Kv.App/Converters/IValueConverter.h"

#include <QString>

namespace Kestrova::Converters {

// A line end's name as a list reads it out ("Open arrow", "Circle"): the
// localized text of its style, from the style's number. A number that is
// no style gives empty text, for the list's own fallback.
class LineEndStyleNameConverter : public IValueConverter
{
public:
    static QString NameOf(int style);

    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QString(); }
};

} // namespace Kestrova::Converters
