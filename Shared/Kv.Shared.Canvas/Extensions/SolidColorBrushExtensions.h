#pragma once

#include <QBrush>
#include <QColor>

namespace Kestrova::Shared::Canvas::Extensions {

class SolidColorBrushExtensions
{
public:
    // A new solid brush of that colour.
    static QBrush ToBrush(const QColor& color) { return QBrush(color, Qt::SolidPattern); }
};

} // namespace Kestrova::Shared::Canvas::Extensions
