#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QBrush>
#include <QColor>
#include <QString>
#include <QVariant>

namespace Kestrova::Shared::Canvas::Converters {

// Colours to solid brushes for bindings: a QColor or a ColorComponents
// value gives a new brush, anything else (an empty value included) none.
class SolidColorBrushConverter
{
public:
    QVariant Convert(const QVariant& value) const;
    // Target type, parameter and language do not matter.
    QVariant Convert(const QVariant& value, int targetType, const QVariant& parameter, const QString& language) const;
    QBrush Convert(const QColor& color) const;
    QBrush Convert(Types::Color::ColorComponents components) const;
    // Fails: a brush does not go back to a colour here.
    [[noreturn]] QVariant ConvertBack(const QVariant& value, int targetType, const QVariant& parameter,
                                      const QString& language) const;
};

} // namespace Kestrova::Shared::Canvas::Converters
