/*
 * Lists the usage counters that one use of a tool touches, as a lazy sequence.
 * GetCampaignUseCountTypes takes the type and dash list from the tool, and a walk then runs the
 * coroutine in Walks. That yields the counters from ToolCounters, then for ShapeLine those of its
 * dash style, and Tool at the end. The warning for an unmatched dash style is part of the walk, so
 * building the sequence alone logs nothing.
 */
#include "Kv.App/Extensions/KvPdfToolExtensions.h"

#include "Kv.App/Extensions/DashedPatternExtensions.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QStringList>

#include <vector>

namespace Kestrova {

using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Logging::Logger;
using C = CampaignUseCountType;

namespace {

// Gives the counters that depend on the type alone, a group counter before its detail where there
// are both: ShapeArrow gives ToolShape, then ToolShapeArrow. Pen1 and Pen2 share one counter.
std::vector<C> ToolCounters(KvPdfToolType type)
{
    switch (type) {
    case KvPdfToolType::Signature: return {C::ToolSignature};
    case KvPdfToolType::TextInsert: return {C::ToolTextbox};
    case KvPdfToolType::Pen1:
    case KvPdfToolType::Pen2: return {C::ToolPen};
    case KvPdfToolType::Eraser: return {C::ToolEraser};
    case KvPdfToolType::ShapeArrow: return {C::ToolShape, C::ToolShapeArrow};
    case KvPdfToolType::ShapeEllipse: return {C::ToolShape, C::ToolShapeEllipse};
    case KvPdfToolType::ShapeLine: return {C::ToolShape, C::ToolShapeLine};
    case KvPdfToolType::ShapeRectangle: return {C::ToolShape, C::ToolShapeRectangle};
    case KvPdfToolType::ShapePolygon: return {C::ToolShape, C::ToolShapePolygon};
    case KvPdfToolType::ShapeRectangleCloud: return {C::ToolShape, C::ToolShapeCloud};
    case KvPdfToolType::ShapePolyLine: return {C::ToolShape, C::ToolShapePolyline};
    case KvPdfToolType::ImageInsertFromCamera: return {C::ToolImage, C::ToolImageFromCamera};
    case KvPdfToolType::ImageInsertFromFile: return {C::ToolImage, C::ToolImageFromFile};
    case KvPdfToolType::NoteInsert: return {C::ToolStickyNote};
    case KvPdfToolType::SoundInsert: return {C::ToolAudioNote};
    case KvPdfToolType::Bookmark: return {C::ToolBookmark};
    case KvPdfToolType::TextHighlight: return {C::ToolTextReview, C::ToolTextReviewHighlight};
    case KvPdfToolType::TextSquiggly: return {C::ToolTextReview, C::ToolTextReviewSquiggle};
    case KvPdfToolType::TextUnderline: return {C::ToolTextReview, C::ToolTextReviewUnderline};
    case KvPdfToolType::TextStrikeout: return {C::ToolTextReview, C::ToolTextReviewStrikeThrough};
    case KvPdfToolType::LaserPen: return {C::ToolLaserPen};
    case KvPdfToolType::Link: return {C::ToolHyperlink};
    case KvPdfToolType::MeasureCalibration: return {C::ToolMeasure, C::ToolMeasureCalibrate};
    case KvPdfToolType::MeasureLinear: return {C::ToolMeasure, C::ToolMeasureLength};
    case KvPdfToolType::MeasureAreaRectangle: return {C::ToolMeasure, C::ToolMeasureArea};
    case KvPdfToolType::MeasureAreaPolygon: return {C::ToolMeasure, C::ToolMeasurePolygonArea};
    case KvPdfToolType::MeasureLinearPolyLine: return {C::ToolMeasure, C::ToolMeasurePolylength};
    case KvPdfToolType::Callout: return {C::ToolCallout};
    case KvPdfToolType::HighlightPen: return {C::ToolHighlighter};
    case KvPdfToolType::Redaction: return {C::Redaction, C::RedactionRectangle};
    case KvPdfToolType::TextRedaction: return {C::Redaction, C::TextRedaction};
    // A type without counters of its own is no error; the walk still yields Tool for it.
    default: return {};
    }
}

// Formats the dashes for the warning with the fewest digits that read back as the same number, so
// 3 and 1.5 give "3, 1.5". A missing list and an empty one both give empty text.
QString DashListText(const std::optional<QList<double>>& dashes)
{
    if (!dashes)
        return {};
    QStringList parts;
    for (double dash : *dashes)
        parts.append(QString::number(dash, 'g', QLocale::FloatingPointShortest));
    return parts.join(u", ");
}

} // namespace

// The walk carries the operation's name, which its warning logs as the member.
namespace Walks {

// The record notifies and is not copied; the walk keeps what it reads.
QCoro::Generator<CampaignUseCountType> GetCampaignUseCountTypes(KvPdfToolType type,
                                                               Shared::Canvas::Tools::Model::DashList dashList)
{
    // Copies the numbers into the coroutine's own frame, where they last across the yields; a
    // missing list stays distinct from an empty one.
    const std::optional<QList<double>> dashes =
        dashList ? std::optional<QList<double>>(*dashList) : std::optional<QList<double>>();
    // Leaves before the final yield as well, so a selection does not even count as Tool.
    if (type == KvPdfToolType::PageSelection || type == KvPdfToolType::AreaSelection)
        co_return;
    for (C counter : ToolCounters(type))
        co_yield counter;
    if (type == KvPdfToolType::ShapeLine) {
        // A matched style adds its own counter and then the common ToolShapeLineStyle, while None
        // adds neither. A Dotted line therefore yields ToolShape, ToolShapeLine,
        // ToolShapeLineStyleSmallDots, ToolShapeLineStyle and Tool.
        switch (DashedPatternExtensions::ToStyle(dashes)) {
        case StrokeStyles::None:
            break;
        case StrokeStyles::Dotted:
            co_yield C::ToolShapeLineStyleSmallDots;
            co_yield C::ToolShapeLineStyle;
            break;
        case StrokeStyles::Hidden:
            co_yield C::ToolShapeLineStyleSmallBrokenLine;
            co_yield C::ToolShapeLineStyle;
            break;
        case StrokeStyles::Dashed:
            co_yield C::ToolShapeLineStyleLargeBrokenLine;
            co_yield C::ToolShapeLineStyle;
            break;
        case StrokeStyles::DashedDot:
            co_yield C::ToolShapeLineStyleAlternatingBrokenLine;
            co_yield C::ToolShapeLineStyle;
            break;
        default:
            // The yield comes before the warning, so the warning is written only when the caller
            // asks for the next counter; a walk stopped here logs nothing.
            co_yield C::ToolShapeLineStyle;
            Logger::AsWarning(QStringLiteral("Can't find metric to record for dash style"))
                .WithProperty(QStringLiteral("DashStyle"), DashListText(dashes))
                .Write();
            break;
        }
    }
    // Reached by every type except the two selections, with or without counters of its own.
    co_yield C::Tool;
}

} // namespace Walks

Shared::Types::LazySequence<CampaignUseCountType> KvPdfToolExtensions::GetCampaignUseCountTypes(const KvPdfTool& tool)
{
    // The lambda holds the type and the dash list handed out at this call and no reference to
    // tool, so a later walk does not read the tool again. Each call of the lambda starts a new
    // generator.
    return Shared::Types::LazySequence<CampaignUseCountType>(
        [type = tool.Type(), dashes = tool.DashStyle()] { return Walks::GetCampaignUseCountTypes(type, dashes); });
}

} // namespace Kestrova
