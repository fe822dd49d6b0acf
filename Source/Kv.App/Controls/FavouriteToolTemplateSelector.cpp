/*
 * Chooses between a detailed and a plain item template by tool type, with IsDetailed as the single
 * rule behind both the C++ and the QML entry point.
 */
#include "Kv.App/Controls/FavouriteToolTemplateSelector.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

namespace Kestrova::Controls {

bool FavouriteToolTemplateSelector::IsDetailed(KvPdfToolType type)
{
    switch (type) {
    case KvPdfToolType::TextInsert:
    case KvPdfToolType::Pen1:
    case KvPdfToolType::Pen2:
    case KvPdfToolType::Eraser:
    case KvPdfToolType::ShapeArrow:
    case KvPdfToolType::ShapeEllipse:
    case KvPdfToolType::ShapeLine:
    case KvPdfToolType::ShapeRectangle:
    case KvPdfToolType::LaserPen:
    case KvPdfToolType::ShapePolygon:
    case KvPdfToolType::ShapeRectangleCloud:
    case KvPdfToolType::MeasureLinear:
    case KvPdfToolType::MeasureAreaRectangle:
    case KvPdfToolType::MeasureAreaPolygon:
    case KvPdfToolType::HighlightPen: return true;
    // A type not listed above, including a number from QML that names no type, gets the plain
    // template.
    default: return false;
    }
}

QQmlComponent* FavouriteToolTemplateSelector::SelectTemplateCore(
    const Shared::Canvas::Tools::Model::KvPdfTool* tool) const
{
    if (!tool)
        return nullptr;
    return IsDetailed(tool->Type()) ? _templateDetail.data() : _templatePlain.data();
}

QQmlComponent* FavouriteToolTemplateSelector::selectTemplate(const QVariant& toolType) const
{
    bool ok = false;
    const int value = toolType.toInt(&ok);
    // Text that is no number and an undefined value fail the conversion and get null, as a null
    // tool does in SelectTemplateCore.
    if (!ok || !toolType.isValid())
        return nullptr;
    return IsDetailed(static_cast<KvPdfToolType>(value)) ? _templateDetail.data() : _templatePlain.data();
}

} // namespace Kestrova::Controls
