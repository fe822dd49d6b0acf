/*
 * Translates page types, overlays, source formats and tools into campaign counters or names, and
 * decides what a role may do. The four counter functions only wrap a lambda in a LazySequence; the
 * mapping itself runs in the coroutine of the same name in Walks, once the sequence is walked.
 * Page size and overlay counters are computed by adding an offset to a base counter, so the order
 * of those counters is part of the contract. Tool names and permissions are plain lookups that run
 * at once.
 */
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <optional>

namespace Kestrova::Enumerations {

using Cloud::Enumerations::UserPermissions;
using Cloud::Enumerations::UserRole;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::PageType;
using Shared::Document::Enumerations::PageOverlayMode;
using CampaignUseCountType = EnumerationsExtensions::CampaignUseCountType;

namespace {

// The overlay's offset from the variant's base counter; the counters of both
// variants follow the base in the same order.
std::optional<int> OverlayCounterOffset(PageOverlayMode mode)
{
    // None and overlays without a counter both give nullopt, so callers must test for None first
    // if they want it to pass without a warning.
    switch (mode) {
    case PageOverlayMode::Notebook: return 1;
    case PageOverlayMode::GreggRuled: return 2;
    case PageOverlayMode::PitmanRuled: return 3;
    case PageOverlayMode::GridEngineering: return 4;
    case PageOverlayMode::GridLightBlueOneQuarterInch: return 5;
    case PageOverlayMode::GridLightBlueOneEighthInch: return 6;
    case PageOverlayMode::GridLightBlueOneCentimeter: return 7;
    case PageOverlayMode::GridLightBlueOneHalfCentimeter: return 8;
    case PageOverlayMode::IsometricLightBlueOneHalfInch: return 9;
    case PageOverlayMode::IsometricLightBlueOneCentimeter: return 10;
    default: return std::nullopt;
    }
}

// Nothing checks that the sum names an existing counter; it holds only while the counters stay
// consecutive. With base PageOverlay and offset 4 the result must be the GridEngineering overlay's
// counter.
CampaignUseCountType Offset(CampaignUseCountType base, int offset)
{
    return static_cast<CampaignUseCountType>(static_cast<int>(base) + offset);
}

} // namespace

// The walks carry the operations' names, which their warnings log as the member.
namespace Walks {

// Yields one counter at most. The argument is taken by value because the coroutine body runs after
// the call that created it has returned.
QCoro::Generator<CampaignUseCountType> GetCampaignUseCountTypes(PageType pageType)
{
    const int number = static_cast<int>(pageType);
    // A custom size has no counter by design of this mapping, so it leaves before the range test
    // and logs nothing.
    if (pageType == PageType::Custom)
        co_return;
    // Both enumerations must list the sizes from A0 to USLetter in the same order without gaps. A
    // page type three after A0 yields the counter three after CreateDocumentPageSizeA0; a size
    // inserted into just one of them shifts the counters of all later sizes.
    if (number >= static_cast<int>(PageType::A0) && number <= static_cast<int>(PageType::USLetter)) {
        co_yield Offset(CampaignUseCountType::CreateDocumentPageSizeA0, number - static_cast<int>(PageType::A0));
        co_return;
    }
    // Reached only by values outside the A0 to USLetter range other than Custom; the sequence then
    // stays empty.
    Logger::AsWarning(QStringLiteral("Can't find metric to record for page type"))
        .WithProperty(QStringLiteral("pageType"), pageType)
        .Write();
}

// Notebook yields the counter at base + 1 and then the base itself. None yields nothing, not even
// the base.
QCoro::Generator<CampaignUseCountType> GetCampaignCreateDocumentUseCountTypes(PageOverlayMode pageOverlaymode)
{
    if (pageOverlaymode == PageOverlayMode::None)
        co_return;
    // Only the specific counter depends on the lookup: after the warning, control still goes on to
    // the shared counter below.
    if (const auto offset = OverlayCounterOffset(pageOverlaymode))
        co_yield Offset(CampaignUseCountType::CreateDocumentBlankPageTemplate, *offset);
    else
        Logger::AsWarning(QStringLiteral("Can't find metric to record for page overlay mode"))
            .WithProperty(QStringLiteral("pageOverlaymode"), pageOverlaymode)
            .Write();
    // A blank document was made from a template even when the template has
    // no counter of its own.
    co_yield CampaignUseCountType::CreateDocumentBlankPageTemplate;
}

// Stricter than the walk for new documents: an overlay without a counter ends the sequence before
// the shared PageOverlay counter is reached.
QCoro::Generator<CampaignUseCountType> GetCampaignPageOverlayUseCountTypes(PageOverlayMode pageOverlaymode)
{
    if (pageOverlaymode == PageOverlayMode::None)
        co_return;
    const auto offset = OverlayCounterOffset(pageOverlaymode);
    if (!offset) {
        Logger::AsWarning(QStringLiteral("Can't find metric to record for page overlay mode"))
            .WithProperty(QStringLiteral("pageOverlaymode"), pageOverlaymode)
            .Write();
        co_return;
    }
    // The offset is the one used for new documents, applied to another base: GreggRuled gives
    // PageOverlay + 2 here and CreateDocumentBlankPageTemplate + 2 there.
    co_yield Offset(CampaignUseCountType::PageOverlay, *offset);
    co_yield CampaignUseCountType::PageOverlay;
}

QCoro::Generator<CampaignUseCountType> GetCampaignUseCountTypes(SourceDocumentFormatType documentFileType)
{
    // PDF returns because nothing was converted, while the other cases break to reach the shared
    // counter. DOCX therefore yields ConvertFromOfficeWord, then ConvertFromOffice. A new format
    // that needs no conversion must return too, or it is counted as one.
    switch (documentFileType) {
    case SourceDocumentFormatType::PDF:
        co_return;
    case SourceDocumentFormatType::DOC:
    case SourceDocumentFormatType::DOCX:
        co_yield CampaignUseCountType::ConvertFromOfficeWord;
        break;
    case SourceDocumentFormatType::XLSX:
        co_yield CampaignUseCountType::ConvertFromOfficeExcel;
        break;
    case SourceDocumentFormatType::PPTX:
        co_yield CampaignUseCountType::ConvertFromOfficePowerpoint;
        break;
    }
    // The counter of all conversions, as the tool counters end with Tool; an
    // unknown format has only this one.
    co_yield CampaignUseCountType::ConvertFromOffice;
}

} // namespace Walks

EnumerationsExtensions::CampaignUseCounts EnumerationsExtensions::GetCampaignUseCountTypes(PageType pageType)
{
    // The value is captured by copy since the sequence can outlive this call, and each walk calls
    // the lambda for a new generator. The Walks qualifier is required here and in the three
    // functions below: without it the name would resolve to the class's own member.
    return CampaignUseCounts([pageType] { return Walks::GetCampaignUseCountTypes(pageType); });
}

EnumerationsExtensions::CampaignUseCounts
EnumerationsExtensions::GetCampaignCreateDocumentUseCountTypes(PageOverlayMode pageOverlaymode)
{
    return CampaignUseCounts([pageOverlaymode] { return Walks::GetCampaignCreateDocumentUseCountTypes(pageOverlaymode); });
}

EnumerationsExtensions::CampaignUseCounts
EnumerationsExtensions::GetCampaignPageOverlayUseCountTypes(PageOverlayMode pageOverlaymode)
{
    return CampaignUseCounts([pageOverlaymode] { return Walks::GetCampaignPageOverlayUseCountTypes(pageOverlaymode); });
}

EnumerationsExtensions::CampaignUseCounts
EnumerationsExtensions::GetCampaignUseCountTypes(SourceDocumentFormatType documentFileType)
{
    return CampaignUseCounts([documentFileType] { return Walks::GetCampaignUseCountTypes(documentFileType); });
}

QString EnumerationsExtensions::ToCampaignString(KvPdfToolType type)
{
    // The names are spelled out and not derived from the enumerators, and several differ:
    // Signature gives InsertSignature and ShapeRectangleCloud gives ShapeCloud. Renaming an
    // enumerator thus leaves the reported name unchanged.
    switch (type) {
    case KvPdfToolType::Signature: return QStringLiteral("InsertSignature");
    case KvPdfToolType::TextInsert: return QStringLiteral("TextInsert");
    case KvPdfToolType::ShapeArrow: return QStringLiteral("ShapeArrow");
    case KvPdfToolType::ShapeEllipse: return QStringLiteral("ShapeEllipse");
    case KvPdfToolType::ShapeLine: return QStringLiteral("ShapeLine");
    case KvPdfToolType::ShapeRectangle: return QStringLiteral("ShapeRectangle");
    case KvPdfToolType::ImageInsertFromCamera: return QStringLiteral("InsertImageFromCamera");
    case KvPdfToolType::ImageInsertFromFile: return QStringLiteral("InsertImageFromFile");
    case KvPdfToolType::RectangleSelect: return QStringLiteral("RectangleSelect");
    case KvPdfToolType::NoteInsert: return QStringLiteral("InsertNote");
    case KvPdfToolType::Bookmark: return QStringLiteral("InsertBookmark");
    case KvPdfToolType::TextHighlight: return QStringLiteral("TextHighlight");
    case KvPdfToolType::TextReviewEraser: return QStringLiteral("TextReviewRemoval");
    case KvPdfToolType::TextSquiggly: return QStringLiteral("TextSquiggly");
    case KvPdfToolType::TextUnderline: return QStringLiteral("TextUnderline");
    case KvPdfToolType::TextStrikeout: return QStringLiteral("TextStrikeout");
    case KvPdfToolType::ShapePolygon: return QStringLiteral("ShapePolygon");
    case KvPdfToolType::ShapeRectangleCloud: return QStringLiteral("ShapeCloud");
    case KvPdfToolType::MeasureCalibration: return QStringLiteral("CallibrateTool");
    case KvPdfToolType::MeasureLinear: return QStringLiteral("MeasureLength");
    case KvPdfToolType::MeasureAreaRectangle: return QStringLiteral("RectangleArea");
    case KvPdfToolType::MeasureAreaPolygon: return QStringLiteral("PolygonArea");
    case KvPdfToolType::LassoSelect: return QStringLiteral("LassoSelect");
    case KvPdfToolType::ShapePolyLine: return QStringLiteral("ShapePolyLine");
    case KvPdfToolType::MeasureLinearPolyLine: return QStringLiteral("PolyLength");
    case KvPdfToolType::Callout: return QStringLiteral("InsertCallout");
    case KvPdfToolType::HighlightPen: return QStringLiteral("FreehandHighliter");
    case KvPdfToolType::Redaction: return QStringLiteral("RedactionRectangle");
    case KvPdfToolType::TextRedaction: return QStringLiteral("TextRedaction");
    default: return QStringLiteral("");
    }
}

// The role is judged before the action, so an unknown role paired with an unknown action returns
// false and does not throw.
bool EnumerationsExtensions::HasPermission(UserRole role, UserPermissions permissions)
{
    const int action = static_cast<int>(permissions);
    // Any number between the two bounds counts as known, so an action added outside them makes the
    // function throw for all three roles until the bounds are moved.
    const bool known = action >= static_cast<int>(UserPermissions::MakeAnnotations)
                       && action <= static_cast<int>(UserPermissions::RemoveDocument);
    switch (role) {
    case UserRole::Reader:
    case UserRole::Collaborator:
    case UserRole::Owner:
        if (!known)
            throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("permissions"));
        break;
    default:
        return false;
    }
    // Comes after the range check, so even an owner gets the exception for an unknown action.
    if (role == UserRole::Owner)
        return true;
    // Only Reader and Collaborator get this far. Both may read; the three annotation actions are
    // for Collaborator alone, and the remaining known actions, such as RemoveDocument, are refused
    // to both.
    switch (permissions) {
    case UserPermissions::ReadDocument:
        return true;
    case UserPermissions::MakeAnnotations:
    case UserPermissions::EditOwnAnnotations:
    case UserPermissions::DeleteOwnAnnotations:
        return role == UserRole::Collaborator;
    default:
        return false;
    }
}

} // namespace Kestrova::Enumerations
