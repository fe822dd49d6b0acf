/*
 * Turns colour values into brushes by looking at the type held in the variant and passing it to
 * the matching typed overload. Both typed overloads end in the same ToBrush extension, and the
 * reverse direction throws.
 */
#include "Kv.Shared.Canvas/Converters/SolidColorBrushConverter.h"

#include "Kv.Shared.Canvas/Extensions/SolidColorBrushExtensions.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Shared::Canvas::Converters {

using Types::Color::ColorComponents;

QVariant SolidColorBrushConverter::Convert(const QVariant& value) const
{
    // Compares the exact stored type and tries no conversion, so a string such as "red" yields an
    // empty variant although QVariant could turn it into a QColor.
    if (value.metaType() == QMetaType::fromType<QColor>())
        return QVariant::fromValue(Convert(value.value<QColor>()));
    if (value.metaType() == QMetaType::fromType<ColorComponents>())
        return QVariant::fromValue(Convert(value.value<ColorComponents>()));
    return {};
}

QVariant SolidColorBrushConverter::Convert(const QVariant& value, int, const QVariant&, const QString&) const
{
    return Convert(value);
}

QBrush SolidColorBrushConverter::Convert(const QColor& color) const
{
    return Extensions::SolidColorBrushExtensions::ToBrush(color);
}

QBrush SolidColorBrushConverter::Convert(ColorComponents components) const
{
    // Goes through QColor first, so both colour types share one way of making a brush.
    return Extensions::SolidColorBrushExtensions::ToBrush(Extensions::UIExtensions::ToColor(components));
}

QVariant SolidColorBrushConverter::ConvertBack(const QVariant&, int, const QVariant&, const QString&) const
{
    throw Diagnostics::NotSupportedException(QStringLiteral("A brush is not converted back to a colour."));
}

} // namespace Kestrova::Shared::Canvas::Converters
