#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QFont>
#include <QString>

namespace Kestrova::Shared::Canvas::Extensions {

// The alignment and font enumerations on Qt's. Every ToWin2D and ToWinUI
// fails with "No valid conversion" for a value outside its enumeration;
// the parsers compare exactly against the member names.
class HorizontalAlignmentExtensions
{
public:
    // For QTextOption / QPainter text flags.
    static Qt::Alignment ToWin2D(Types::Geometry::Enumerations::HorizontalAlignment alignment);
    // For a Qt Quick Text's horizontalAlignment.
    static Qt::Alignment ToWinUI(Types::Geometry::Enumerations::HorizontalAlignment alignment);
    // Left for anything but "Left", "Right" and "Center".
    static Types::Geometry::Enumerations::HorizontalAlignment ToHorizontalAlignment(const QString& text);
};

class VerticalAlignmentExtensions
{
public:
    static Qt::Alignment ToWin2D(Types::Geometry::Enumerations::VerticalAlignment alignment);
    static Qt::Alignment ToWinUI(Types::Geometry::Enumerations::VerticalAlignment alignment);
    // Top for anything but "Top", "Center" and "Bottom".
    static Types::Geometry::Enumerations::VerticalAlignment ToVerticalAlignment(const QString& text);
};

class FontWeightExtensions
{
public:
    // 400 or 700.
    static QFont::Weight ToWinUI(Types::Geometry::Enumerations::FontWeight weight);
};

class FontStyleExtensions
{
public:
    static QFont::Style ToWinUI(Types::Geometry::Enumerations::FontStyle style);
};

} // namespace Kestrova::Shared::Canvas::Extensions
