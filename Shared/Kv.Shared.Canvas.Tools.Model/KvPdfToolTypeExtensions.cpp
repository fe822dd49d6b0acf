/*
 * Answers questions about a tool kind from fixed lists, without any state. The lists are separate,
 * except that the two display-number questions build on HasStrokeProperties, so a kind added there
 * changes them as well. KvPdfTool uses some of the answers to repair opacity and thickness and to
 * keep the display number in step. A new kind has to be entered by hand in each list that should
 * know it.
 */
#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"

#include <initializer_list>

namespace Kestrova::Shared::Canvas::Tools::Model {

namespace {

using T = KvPdfToolType;

// A linear search; the order of the list does not matter and an empty list gives false.
bool IsOneOf(T type, std::initializer_list<T> types)
{
    for (T t : types)
        if (t == type)
            return true;
    return false;
}

} // namespace

// Also decides which kinds KvPdfTool::SetToolType repairs when opacity or thickness is zero.
// Eraser, TextInsert and Callout are not here, so callers that want them add them.
bool KvPdfToolTypeExtensions::HasStrokeProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::Pen1, T::Pen2, T::ShapeArrow, T::ShapeEllipse, T::ShapeLine, T::ShapeRectangle,
                          T::LaserPen, T::ShapePolygon, T::ShapeRectangleCloud, T::MeasureLinear,
                          T::MeasureAreaRectangle, T::MeasureAreaPolygon, T::ShapePolyLine, T::MeasureLinearPolyLine,
                          T::HighlightPen});
}

// Not a subset of the stroke kinds: Callout and the two redaction kinds have a fill but no stroke
// properties, while ShapeLine and the pens have a stroke and no fill.
bool KvPdfToolTypeExtensions::HasFillProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::ShapeEllipse, T::ShapeRectangle, T::ShapePolygon, T::ShapeRectangleCloud,
                          T::MeasureAreaRectangle, T::MeasureAreaPolygon, T::Callout, T::Redaction,
                          T::TextRedaction});
}

// Contains every stroke kind and every fill kind, but as its own list; a kind added to either of
// those must be added here as well.
bool KvPdfToolTypeExtensions::HasEditableProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::Signature,           T::TextInsert,        T::Pen1,
                          T::Pen2,                T::Eraser,            T::ShapeArrow,
                          T::ShapeEllipse,        T::ShapeLine,         T::ShapeRectangle,
                          T::SoundInsert,         T::TextHighlight,     T::TextSquiggly,
                          T::TextUnderline,       T::TextStrikeout,     T::LaserPen,
                          T::ShapePolygon,        T::Link,              T::ShapeRectangleCloud,
                          T::MeasureLinear,       T::MeasureAreaRectangle, T::MeasureAreaPolygon,
                          T::ShapePolyLine,       T::MeasureLinearPolyLine, T::Callout,
                          T::HighlightPen,        T::Snapshot,          T::MarkupLibrary,
                          T::Redaction,           T::TextRedaction});
}

// HighlightPen is absent because it counts as a stroke kind.
bool KvPdfToolTypeExtensions::HasColourProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::TextHighlight, T::TextSquiggly, T::TextUnderline, T::TextStrikeout});
}

// Must share no kind with HasStrokeProperties, or SetToolType would set the thickness to zero and
// then raise it to 0.5.
bool KvPdfToolTypeExtensions::RequiresZeroThickness(KvPdfToolType type)
{
    return IsOneOf(type, {T::TextHighlight, T::TextSquiggly, T::TextUnderline, T::TextStrikeout});
}

bool KvPdfToolTypeExtensions::HasFontProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::TextInsert, T::Callout});
}

// Wider than HasThicknessAsDisplayNumber by Signature, SoundInsert and MarkupLibrary, whose number
// is not derived from the thickness.
bool KvPdfToolTypeExtensions::HasNumberDisplay(KvPdfToolType type)
{
    return HasStrokeProperties(type)
        || IsOneOf(type, {T::Eraser, T::TextInsert, T::Callout, T::Signature, T::SoundInsert, T::MarkupLibrary});
}

// For these kinds KvPdfTool::SetThickness overwrites the display number, so a separately chosen
// number does not last.
bool KvPdfToolTypeExtensions::HasThicknessAsDisplayNumber(KvPdfToolType type)
{
    return HasStrokeProperties(type) || IsOneOf(type, {T::Eraser, T::TextInsert, T::Callout});
}

// False does not mean a tool has no thickness: Pen1 gives false here but true in
// HasStrokeProperties.
bool KvPdfToolTypeExtensions::HasThicknessProperties(KvPdfToolType type)
{
    return type == T::Eraser;
}

// The stroke kinds without Pen1, Pen2, LaserPen and HighlightPen.
bool KvPdfToolTypeExtensions::HasLineProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::ShapeArrow, T::ShapeEllipse, T::ShapeLine, T::ShapeRectangle, T::ShapePolygon,
                          T::ShapeRectangleCloud, T::MeasureLinear, T::MeasureAreaRectangle, T::MeasureAreaPolygon,
                          T::ShapePolyLine, T::MeasureLinearPolyLine});
}

// Narrower than HasLineStyleProperties, which also accepts ShapePolyLine; ShapeArrow is in
// neither.
bool KvPdfToolTypeExtensions::HasLineStartEndProperties(KvPdfToolType type)
{
    return type == T::ShapeLine;
}

bool KvPdfToolTypeExtensions::HasLineStyleProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::ShapeLine, T::ShapePolyLine});
}

// The kinds with a border choice; BorderStyleExtensions then narrows ShapeRectangleCloud to Cloud
// alone.
bool KvPdfToolTypeExtensions::HasBorderProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::ShapeRectangle, T::ShapePolygon, T::ShapeRectangleCloud});
}

bool KvPdfToolTypeExtensions::HasHyperlinkProperties(KvPdfToolType type)
{
    return type == T::Link;
}

bool KvPdfToolTypeExtensions::HasPartialEraseProperties(KvPdfToolType type)
{
    return type == T::Eraser;
}

bool KvPdfToolTypeExtensions::HasInkToLineProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::Pen1, T::Pen2, T::HighlightPen});
}

// The same kinds as HasInkToLineProperties; LaserPen is in neither list.
bool KvPdfToolTypeExtensions::HasInkPressureProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::Pen1, T::Pen2, T::HighlightPen});
}

// TextSelect, PageSelection and AreaSelection give false despite their names.
bool KvPdfToolTypeExtensions::IsSelectionTool(KvPdfToolType type)
{
    return IsOneOf(type, {T::Pan, T::RectangleSelect, T::LassoSelect});
}

bool KvPdfToolTypeExtensions::HasSignatureProperties(KvPdfToolType type)
{
    return type == T::Signature;
}

bool KvPdfToolTypeExtensions::HasSoundProperties(KvPdfToolType type)
{
    return type == T::SoundInsert;
}

bool KvPdfToolTypeExtensions::HasMarkupLibraryProperties(KvPdfToolType type)
{
    return type == T::MarkupLibrary;
}

// Leaves out HighlightPen, although that kind has ink pressure.
bool KvPdfToolTypeExtensions::HasPenStyleProperties(KvPdfToolType type)
{
    return IsOneOf(type, {T::Pen1, T::Pen2});
}

// Works by exclusion, so a kind newly added to the enum gives true here.
bool KvPdfToolTypeExtensions::IsShowToolLockTooltip(KvPdfToolType type)
{
    return type != T::Signature;
}

// None of these kinds is in HasFillProperties, but the list is not its complement: ShapeLine has
// no fill either and is left out.
bool KvPdfToolTypeExtensions::ShouldRemoveFillPropertiesOnMigration(KvPdfToolType type)
{
    return IsOneOf(type, {T::Pen1, T::Pen2, T::TextHighlight, T::TextSquiggly, T::TextUnderline, T::TextStrikeout,
                          T::HighlightPen});
}

} // namespace Kestrova::Shared::Canvas::Tools::Model
