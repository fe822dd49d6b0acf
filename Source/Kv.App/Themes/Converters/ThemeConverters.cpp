/*
 * Formats a double as a whole percentage for display, following the default locale; the value is
 * taken as percent already and is not multiplied by 100.
 */
#include "Kv.App/Themes/Converters/ThemeConverters.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <QLocale>

#include <cmath>

namespace Kestrova::Themes::Converters {

QVariant ToPercentageStringConverter::Convert(const QVariant& value, const QVariant&) const
{
    // The type must be exactly double: an int 5 or a string "5" comes back unchanged.
    if (value.metaType() != QMetaType::fromType<double>())
        return value;
    const double v = value.toDouble();
    if (!std::isfinite(v))
        return value;
    // Half away from zero, as the standard percent format rounds.
    const double whole = std::round(v);
    const QLocale locale;
    const QString number = locale.toString(whole, 'f', 0);
    // 42.5 gives "43%" in English and "43", a no-break space and the percent sign in German.
    return locale.language() == QLocale::English || locale.language() == QLocale::C
               ? number + locale.percent()
               : number + QChar(0x00A0) + locale.percent();
}

QVariant ToPercentageStringConverter::ConvertBack(const QVariant&, const QVariant&) const
{
    throw Shared::Diagnostics::NotImplementedException();
}

} // namespace Kestrova::Themes::Converters
