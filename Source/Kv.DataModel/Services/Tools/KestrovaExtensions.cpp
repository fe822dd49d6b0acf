#include "Kv.DataModel/Services/Tools/KestrovaExtensions.h"

namespace Kestrova::Services::Tools {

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

} // namespace Kestrova::Services::Tools
