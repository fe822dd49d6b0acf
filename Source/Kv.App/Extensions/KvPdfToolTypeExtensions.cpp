/*
 * Produces the words that find a tool in a search, as a lazy sequence.
 * GetLocalizedSearchCandidates keeps only the tool type; a walk starts the Candidates coroutine,
 * which yields the display name and then looks up the keys from SearchKeys one by one. Because the
 * texts are not stored, a walk that stops early skips the remaining lookups.
 */
#include "Kv.App/Extensions/KvPdfToolTypeExtensions.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <vector>

namespace Kestrova {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Services::Localization::Localizer;

namespace {

// Returns localization keys, not words to show. The pointers refer to string literals, which live
// as long as the program, so they stay valid while the coroutine is suspended.
std::vector<const char16_t*> SearchKeys(KvPdfToolType type)
{
    switch (type) {
    case KvPdfToolType::TextInsert: return {u"Write", u"Type", u"Word", u"Box"};
    case KvPdfToolType::Pen1:
    case KvPdfToolType::Pen2: return {u"Draw", u"Marker", u"Pencil"};
    case KvPdfToolType::Eraser: return {u"Remove", u"Delete"};
    case KvPdfToolType::ShapeArrow: return {u"Point", u"Line"};
    case KvPdfToolType::ShapeEllipse: return {u"Oval", u"Shape", u"Circle"};
    case KvPdfToolType::ShapeLine: return {u"Straight"};
    case KvPdfToolType::ShapeRectangle: return {u"Square", u"Shape", u"Box"};
    case KvPdfToolType::ImageInsertFromCamera: return {u"Picture"};
    case KvPdfToolType::ImageInsertFromFile: return {u"Picture", u"Asset"};
    case KvPdfToolType::NoteInsert: return {u"Comment", u"Annotate"};
    case KvPdfToolType::Bookmark: return {u"Heading"};
    case KvPdfToolType::TextHighlight:
    case KvPdfToolType::TextReviewEraser:
    case KvPdfToolType::TextSquiggly:
    case KvPdfToolType::TextUnderline: return {u"Review"};
    case KvPdfToolType::TextStrikeout: return {u"Review", u"Strikethrough", u"Strikeout"};
    case KvPdfToolType::LaserPen: return {u"Pointer", u"Present"};
    case KvPdfToolType::ShapePolygon: return {u"Shape", u"Outline", u"Triangle", u"Pentagon", u"Hexagon", u"Octagon"};
    case KvPdfToolType::Link: return {u"Web", u"Hyperlink"};
    case KvPdfToolType::ShapeRectangleCloud: return {u"Border"};
    case KvPdfToolType::MeasureCalibration: return {u"Configure", u"Measure"};
    case KvPdfToolType::MeasureLinear: return {u"Ruler", u"Measure", u"Distance", u"Perimeter"};
    case KvPdfToolType::MeasureAreaRectangle:
    case KvPdfToolType::MeasureAreaPolygon: return {u"Measure"};
    case KvPdfToolType::ShapePolyLine: return {u"Waypoint"};
    case KvPdfToolType::MeasureLinearPolyLine: return {u"Measure", u"Perimeter"};
    case KvPdfToolType::Callout: return {u"Write", u"Type", u"Word", u"Box", u"Comment"};
    case KvPdfToolType::HighlightPen: return {u"Review", u"Marker"};
    case KvPdfToolType::Snapshot:
        return {u"Snapshot", u"Remove", u"Erase", u"Edit", u"Capture", u"Grab", u"Cut", u"Copy", u"Content",
                u"Screenshot"};
    case KvPdfToolType::Redaction:
    case KvPdfToolType::TextRedaction: return {u"Redaction", u"Redact", u"Remove", u"Erase", u"Edit", u"Content"};
    // A type without further keys is still found by its display name.
    default: return {};
    }
}

// Pen1 gives four candidates: its display name, then the texts for Draw, Marker and Pencil.
// Repeats are not removed, so two keys with the same translation give the same word twice.
QCoro::Generator<QString> Candidates(KvPdfToolType type)
{
    co_yield Converters::EnumLocalizeConverter::Convert(type);
    // The vector made here lives until the loop ends, across the yields inside it.
    for (const char16_t* key : SearchKeys(type))
        co_yield Localizer::LocalizeByKeyOrDefault(QString::fromUtf16(key));
}

} // namespace

Shared::Types::LazySequence<QString> KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(KvPdfToolType type)
{
    // The type is captured by value, so the sequence depends on nothing of the caller's.
    return Shared::Types::LazySequence<QString>([type] { return Candidates(type); });
}

} // namespace Kestrova
