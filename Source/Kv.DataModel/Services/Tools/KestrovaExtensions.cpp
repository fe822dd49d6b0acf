/*
 * Answers yes-or-no questions about a tool kind from fixed lists, with no state and no dependence
 * on call order. ToolService takes the lock of its default favourites from here, and also the lock
 * of a saved tool whose file does not state one. The lists are independent of one another, so a
 * new kind has to be added by hand to each one it belongs in; until then every answer for it is
 * false.
 */
#include "Kv.DataModel/Services/Tools/KestrovaExtensions.h"

namespace Kestrova::Services::Tools {

// Among the kinds left out are TextInsert, Callout and Link, which therefore start unlocked. Of
// the measuring kinds only MeasureCalibration is listed. A number from a file that matches no
// listed kind also ends in the default branch.
bool KestrovaExtensions::IsDefaultLockedTool(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    using T = Shared::Canvas::Tools::Model::KvPdfToolType;
    switch (type) {
    case T::Signature:
    case T::Pen1:
    case T::Pen2:
    case T::Eraser:
    case T::ShapeArrow:
    case T::ShapeEllipse:
    case T::ShapeLine:
    case T::ShapeRectangle:
    case T::ImageInsertFromCamera:
    case T::ImageInsertFromFile:
    case T::TextSelect:
    case T::RectangleSelect:
    case T::NoteInsert:
    case T::Bookmark:
    case T::TextHighlight:
    case T::TextReviewEraser:
    case T::TextSquiggly:
    case T::TextUnderline:
    case T::TextStrikeout:
    case T::LaserPen:
    case T::ShapePolygon:
    case T::ShapeRectangleCloud:
    case T::MeasureCalibration:
    case T::LassoSelect:
    case T::ShapePolyLine:
    case T::HighlightPen:
    case T::MarkupLibrary:
    case T::Redaction:
    case T::TextRedaction:
        return true;
    default:
        return false;
    }
}

// As they stand, the four group lists have no kind in common. TextRedaction is in none of them,
// though it is in the locked list above.
bool KestrovaExtensions::IsDraw(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    using T = Shared::Canvas::Tools::Model::KvPdfToolType;
    switch (type) {
    case T::Pen1:
    case T::Pen2:
    case T::Eraser:
    case T::ShapeArrow:
    case T::ShapeEllipse:
    case T::ShapeLine:
    case T::ShapeRectangle:
    case T::TextHighlight:
    case T::TextReviewEraser:
    case T::TextSquiggly:
    case T::TextUnderline:
    case T::TextStrikeout:
    case T::ShapePolygon:
    case T::ShapeRectangleCloud:
    case T::ShapePolyLine:
    case T::HighlightPen:
        return true;
    default:
        return false;
    }
}

bool KestrovaExtensions::IsInsert(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    using T = Shared::Canvas::Tools::Model::KvPdfToolType;
    switch (type) {
    case T::Signature:
    case T::TextInsert:
    case T::ImageInsertFromCamera:
    case T::ImageInsertFromFile:
    case T::NoteInsert:
    case T::SoundInsert:
    case T::Bookmark:
    case T::Link:
    case T::Callout:
    case T::MarkupLibrary:
        return true;
    default:
        return false;
    }
}

// Redaction is grouped here, and not with the drawing kinds.
bool KestrovaExtensions::IsSelect(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    using T = Shared::Canvas::Tools::Model::KvPdfToolType;
    switch (type) {
    case T::Pan:
    case T::TextSelect:
    case T::RectangleSelect:
    case T::LaserPen:
    case T::LassoSelect:
    case T::PageSelection:
    case T::AreaSelection:
    case T::Snapshot:
    case T::Redaction:
        return true;
    default:
        return false;
    }
}

bool KestrovaExtensions::IsMeasure(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    using T = Shared::Canvas::Tools::Model::KvPdfToolType;
    switch (type) {
    case T::MeasureCalibration:
    case T::MeasureLinear:
    case T::MeasureAreaRectangle:
    case T::MeasureAreaPolygon:
    case T::MeasureLinearPolyLine:
        return true;
    default:
        return false;
    }
}

// Separate from the groups: SoundInsert is also an insert kind, Snapshot and Redaction are also
// select kinds.
bool KestrovaExtensions::IsToolLocalOnly(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    using T = Shared::Canvas::Tools::Model::KvPdfToolType;
    return type == T::SoundInsert || type == T::Snapshot || type == T::Redaction;
}

} // namespace Kestrova::Services::Tools
