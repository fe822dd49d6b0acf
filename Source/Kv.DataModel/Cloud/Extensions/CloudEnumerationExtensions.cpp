/*
 * Translates the cloud service's annotation kinds, line caps, line patterns, joins, borders and
 * 3x2 matrix into the application's types, and borders back again. The functions hold no state and
 * do not call one another, so they can be used in any order. They differ in how they treat a value
 * they do not list: line caps throw, while the other enumerations fall back to a fixed member.
 * Some mappings merge several values into one, so a round trip need not give back the starting
 * value.
 */
#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova {

namespace {
namespace CloudEnums = Cloud::Enumerations;
namespace GeoEnums = Shared::Types::Geometry::Enumerations;
using Shared::Document::Annotations::AnnotationType;
} // namespace

Shared::Types::Geometry::Matrix2D Matrix3x2DtoExtensions::ToMatrix2D(const Cloud::Data::Matrix3x2Dto& matrix)
{
    // The six numbers are passed by position, row by row, so their order must match Matrix2D's
    // own. The empty braces select the mode whose number is zero.
    return {matrix.M11, matrix.M12, matrix.M21, matrix.M22, matrix.M31, matrix.M32,
            Shared::Types::Geometry::TransformationMode{}};
}

AnnotationType CloudAnnotationTypeExtensions::ToAnnotationType(CloudEnums::CloudAnnotationType type)
{
    using CloudEnums::CloudAnnotationType;
    switch (type) {
    case CloudAnnotationType::Ink:
        return AnnotationType::Path;
    case CloudAnnotationType::Ellipse:
        return AnnotationType::Ellipse;
    // These four kinds all come out as Rectangle, so the result no longer tells an image from an
    // area measurement. A caller that needs the difference must keep the cloud type too. Length,
    // PolygonArea and PolyLength lose their measuring role in the same way.
    case CloudAnnotationType::Rectangle:
    case CloudAnnotationType::Cloud:
    case CloudAnnotationType::RectangleArea:
    case CloudAnnotationType::Image:
        return AnnotationType::Rectangle;
    case CloudAnnotationType::Line:
    case CloudAnnotationType::Length:
        return AnnotationType::Line;
    case CloudAnnotationType::TextInsert:
        return AnnotationType::FreeText;
    case CloudAnnotationType::Polygon:
    case CloudAnnotationType::PolygonArea:
        return AnnotationType::Polygon;
    case CloudAnnotationType::Hyperlink:
        return AnnotationType::Link;
    case CloudAnnotationType::PolyLine:
    case CloudAnnotationType::PolyLength:
        return AnnotationType::PolyLine;
    // The cloud value says only that this is a widget, so each one becomes a check box here.
    case CloudAnnotationType::Widget:
        return AnnotationType::WidgetCheckBox;
    case CloudAnnotationType::Callout:
        return AnnotationType::FreeTextCallout;
    case CloudAnnotationType::TextStrike:
        return AnnotationType::TextStrikeout;
    case CloudAnnotationType::TextSquiggly:
        return AnnotationType::TextSquiggly;
    case CloudAnnotationType::TextUnderline:
        return AnnotationType::TextUnderline;
    case CloudAnnotationType::TextHighlight:
        return AnnotationType::TextHighlight;
    case CloudAnnotationType::Note:
        return AnnotationType::Note;
    // Also catches numbers without an enumerator, so an unfamiliar kind gives a result rather than
    // an exception.
    default:
        return AnnotationType::Unknown;
    }
}

GeoEnums::LineEndStyle CloudLineCapStyleExtensions::ToKestrovaLineEndStyle(CloudEnums::CloudLineCapStyle style)
{
    using CloudEnums::CloudLineCapStyle;
    using GeoEnums::LineEndStyle;
    switch (style) {
    case CloudLineCapStyle::None:
        return LineEndStyle::None;
    case CloudLineCapStyle::Square:
        return LineEndStyle::Square;
    case CloudLineCapStyle::Circle:
        return LineEndStyle::Circle;
    case CloudLineCapStyle::Diamond:
        return LineEndStyle::Diamond;
    case CloudLineCapStyle::OpenArrow:
        return LineEndStyle::ArrowOpen;
    case CloudLineCapStyle::ROpenArrow:
        return LineEndStyle::ArrowOpenReversed;
    case CloudLineCapStyle::ClosedArrow:
        return LineEndStyle::ArrowClosed;
    case CloudLineCapStyle::RClosedArrow:
        return LineEndStyle::ArrowClosedReversed;
    case CloudLineCapStyle::Butt:
        return LineEndStyle::Butt;
    case CloudLineCapStyle::Slash:
        return LineEndStyle::Slash;
    }
    // Reached only when the enumeration holds a number that matches no case, as a cast from an
    // integer can produce. The exception carries that number.
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(style),
                                                           QStringLiteral("Not a line cap style."));
}

Shared::Document::Enumerations::LinePattern CloudLinePatternExtensions::ToLinePattern(CloudEnums::CloudLinePattern pattern)
{
    // The cast works only while both enumerations give the same pattern the same number;
    // renumbering one would silently change line styles. The range check keeps 22 but turns 0, 23
    // and negative numbers into None.
    const int value = static_cast<int>(pattern);
    return value >= 1 && value <= 22 ? static_cast<Shared::Document::Enumerations::LinePattern>(value)
                                     : Shared::Document::Enumerations::LinePattern::None;
}

GeoEnums::LineJoin CloudLineJoinStyleExtensions::ToKestrovaLineJoinStyle(CloudEnums::CloudLineJoinStyle join)
{
    switch (join) {
    case CloudEnums::CloudLineJoinStyle::Round:
        return GeoEnums::LineJoin::Round;
    case CloudEnums::CloudLineJoinStyle::Bevel:
        return GeoEnums::LineJoin::Bevel;
    default:
        return GeoEnums::LineJoin::Miter;
    }
}

GeoEnums::BorderStyle CloudBorderStyleExtensions::ToBorderStyle(CloudEnums::CloudBorderStyle style)
{
    // Undefined keeps an unrecognised border distinguishable from a deliberate None.
    switch (style) {
    case CloudEnums::CloudBorderStyle::None:
        return GeoEnums::BorderStyle::None;
    case CloudEnums::CloudBorderStyle::Cloud:
        return GeoEnums::BorderStyle::Cloud;
    default:
        return GeoEnums::BorderStyle::Undefined;
    }
}

CloudEnums::CloudBorderStyle BorderStyleExtensions::ToCloudBorderStyle(GeoEnums::BorderStyle style)
{
    // Undefined has no counterpart here, so an unrecognised cloud border read as Undefined goes
    // back as None and its original number is lost.
    return style == GeoEnums::BorderStyle::Cloud ? CloudEnums::CloudBorderStyle::Cloud : CloudEnums::CloudBorderStyle::None;
}

} // namespace Kestrova
