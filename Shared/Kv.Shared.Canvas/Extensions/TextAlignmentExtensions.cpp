/*
 * Maps alignment and font enumerations to Qt's values and reads the two alignments from text. The
 * mappings throw on a value they don't know, whereas the text parsers never fail and fall back to
 * a default.
 */
#include "Kv.Shared.Canvas/Extensions/TextAlignmentExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace Kestrova::Shared::Canvas::Extensions {

namespace Enumerations = Types::Geometry::Enumerations;

namespace {

// Being noreturn, it lets the mapping functions end in a call to it without a return value.
[[noreturn]] void NoConversion()
{
    throw Diagnostics::ArgumentException(QStringLiteral("No valid conversion"));
}

} // namespace

Qt::Alignment HorizontalAlignmentExtensions::ToWin2D(Enumerations::HorizontalAlignment alignment)
{
    switch (alignment) {
    case Enumerations::HorizontalAlignment::Left:
        return Qt::AlignLeft;
    case Enumerations::HorizontalAlignment::Center:
        // AlignHCenter rather than AlignCenter: the result sets the horizontal axis alone, so it
        // can be combined with a vertical flag.
        return Qt::AlignHCenter;
    case Enumerations::HorizontalAlignment::Right:
        return Qt::AlignRight;
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new enumerator is not handled.
    NoConversion();
}

Qt::Alignment HorizontalAlignmentExtensions::ToWinUI(Enumerations::HorizontalAlignment alignment)
{
    // Both targets share one mapping, so a change to ToWin2D changes this result too.
    return ToWin2D(alignment);
}

Enumerations::HorizontalAlignment HorizontalAlignmentExtensions::ToHorizontalAlignment(const QString& text)
{
    // The comparison is case-sensitive: "right" falls through to Left, as does empty text.
    if (text == QLatin1String("Right"))
        return Enumerations::HorizontalAlignment::Right;
    if (text == QLatin1String("Center"))
        return Enumerations::HorizontalAlignment::Center;
    return Enumerations::HorizontalAlignment::Left;
}

Qt::Alignment VerticalAlignmentExtensions::ToWin2D(Enumerations::VerticalAlignment alignment)
{
    switch (alignment) {
    case Enumerations::VerticalAlignment::Top:
        return Qt::AlignTop;
    case Enumerations::VerticalAlignment::Center:
        return Qt::AlignVCenter;
    case Enumerations::VerticalAlignment::Bottom:
        return Qt::AlignBottom;
    }
    NoConversion();
}

Qt::Alignment VerticalAlignmentExtensions::ToWinUI(Enumerations::VerticalAlignment alignment)
{
    return ToWin2D(alignment);
}

Enumerations::VerticalAlignment VerticalAlignmentExtensions::ToVerticalAlignment(const QString& text)
{
    if (text == QLatin1String("Center"))
        return Enumerations::VerticalAlignment::Center;
    if (text == QLatin1String("Bottom"))
        return Enumerations::VerticalAlignment::Bottom;
    // "Top" itself is not tested; it ends here together with empty and unknown text.
    return Enumerations::VerticalAlignment::Top;
}

QFont::Weight FontWeightExtensions::ToWinUI(Enumerations::FontWeight weight)
{
    switch (weight) {
    case Enumerations::FontWeight::Normal:
        return QFont::Normal;
    case Enumerations::FontWeight::Bold:
        return QFont::Bold;
    }
    NoConversion();
}

QFont::Style FontStyleExtensions::ToWinUI(Enumerations::FontStyle style)
{
    switch (style) {
    case Enumerations::FontStyle::Normal:
        return QFont::StyleNormal;
    case Enumerations::FontStyle::Italic:
        return QFont::StyleItalic;
    }
    NoConversion();
}

} // namespace Kestrova::Shared::Canvas::Extensions
