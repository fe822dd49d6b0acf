/*
 * Turns a page's annotations into records of text, colour, tool, author, page number and dates.
 * GetMarkup queries the page, sends each annotation to the export that fits its kind, then fills
 * in the fields common to all records before yielding it. Text reviews and pen highlights hold no
 * text of their own here: it is looked up in the page's text under the mark, and a mark that
 * covers none gives no record. Free texts and notes use their own contents instead.
 */
#include "Kv.DataModel/Markup/DocumentMarkupContextExtractor.h"

#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <vector>

namespace Kestrova {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;
namespace Geo = Shared::Types::Geometry;
namespace Markup = Shared::Document::Markup;

namespace {

void ThrowIfCancelled(const std::stop_token& token)
{
    if (token.stop_requested())
        throw Shared::Types::Async::OperationCanceledException();
}

} // namespace

// A coroutine that yields between annotations; page and token are taken by value so that its frame
// keeps the page alive while it is suspended.
Shared::Types::Collections::Generator<UserMarkupContextData>
DocumentMarkupContextExtractor::GetMarkup(std::shared_ptr<Shared::Document::IPage> page, std::stop_token token)
{
    // Checked before the page is touched and again before each annotation, so a stop request ends
    // the walk with an exception, not with a shorter result.
    ThrowIfCancelled(token);
    if (!page || !page->HasAnnotations())
        co_return;

    Shared::Document::AnnotationQuery query;
    query.DoFilterForAnnotationTypes({AnnotationType::Note, AnnotationType::Path, AnnotationType::TextHighlight,
                                      AnnotationType::TextSquiggly, AnnotationType::TextStrikeout,
                                      AnnotationType::TextUnderline, AnnotationType::FreeText,
                                      AnnotationType::FreeTextCallout});
    query.SetPreserveAnnotationsOrder(true);
    const auto annotations = page->SearchAnnotations(query);
    if (annotations.isEmpty())
        co_return;

    // Extracting text is costly: only when a mark needs it, once.
    bool textExtracted = false;
    TextPtr text;
    // Captures locals by reference, which stays valid across co_yield because they live in the
    // coroutine frame. The separate flag keeps a null result from being extracted again for each
    // mark.
    const auto rootText = [&]() -> const TextPtr& {
        if (!textExtracted) {
            text = page->ExtractText();
            textExtracted = true;
        }
        return text;
    };

    for (const auto& annotation : annotations) {
        ThrowIfCancelled(token);
        std::optional<UserMarkupContextData> record;
        // The first matching kind wins, and rootText() is called only in the two branches that
        // need text, so a page with nothing but notes is never extracted. A path not drawn in
        // highlight mode matches no branch and is skipped.
        if (const auto review = std::dynamic_pointer_cast<Markup::IDocumentTextReview>(annotation))
            record = ExportTextReview(*review, rootText());
        else if (IsPenHighlight(annotation))
            record = ExportPenHighlight(*std::dynamic_pointer_cast<Markup::IDocumentPath>(annotation), rootText());
        else if (IsOtherMarkup(annotation))
            record.emplace(annotation->Contents(), ColorComponents(0xFF000000u), GetMarkupToolType(annotation->Type()));
        if (!record)
            continue;

        // The author is read through the markup interface; an annotation that does not implement
        // it keeps the record's initial author.
        if (const auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(annotation))
            record->Author = markup->Author();
        record->PageNumber = static_cast<std::int32_t>(page->PageNumber());
        // The clock time as written, without its offset.
        if (const auto created = annotation->DateCreated())
            record->DateCreated = QDateTime(created->date(), created->time());
        // QDateTime built from a date and a time alone means local time: 14:30 at +05:00 stays
        // 14:30 but no longer marks the same instant.
        if (const auto modified = annotation->DateModified())
            record->DateModified = QDateTime(modified->date(), modified->time());
        co_yield *record;
    }
}

bool DocumentMarkupContextExtractor::IsTextReview(const AnnotationPtr& annotation)
{
    return std::dynamic_pointer_cast<Markup::IDocumentTextReview>(annotation) != nullptr;
}

// A null annotation fails the cast and returns false before it is dereferenced.
bool DocumentMarkupContextExtractor::IsPenHighlight(const AnnotationPtr& annotation)
{
    if (!std::dynamic_pointer_cast<Markup::IDocumentPath>(annotation))
        return false;
    const auto appearance = annotation->Appearance();
    return appearance && appearance->UseHighlightMode();
}

bool DocumentMarkupContextExtractor::IsOtherMarkup(const AnnotationPtr& annotation)
{
    return std::dynamic_pointer_cast<Markup::IDocumentFreeText>(annotation) != nullptr
        || std::dynamic_pointer_cast<Markup::IDocumentNote>(annotation) != nullptr;
}

// Joins the text of the regions in their order, each followed by a space: "foo" and "bar" give
// "foo bar ". Without page text the loop is skipped and there is no record.
std::optional<UserMarkupContextData>
DocumentMarkupContextExtractor::ExportTextReview(const Markup::IDocumentTextReview& textReview, const TextPtr& rootTextElement)
{
    QString contents;
    bool covered = false;
    if (rootTextElement) {
        for (const auto& region : textReview.Regions()) {
            const auto selection = rootTextElement->CreateSelection(Geo::Line2D(region.Point1(), region.Point3()),
                                                                    Shared::Document::TextElementType::Line,
                                                                    Shared::Document::TextElementType::Character);
            const QString selected = selection ? selection->ToString() : QString();
            // Once a region has selected text this stays true, so one empty region among several
            // does not discard the mark.
            covered = covered || !selected.isEmpty();
            contents += selected;
            contents += QLatin1Char(' ');
        }
    }
    // Every region adds its separator, so only the selections tell whether
    // the mark covers any text.
    if (!covered)
        return std::nullopt;
    return UserMarkupContextData(contents, textReview.Color(), GetMarkupToolType(textReview.Type()));
}

// A pen stroke has no text regions, so its path is turned into rectangles and the words they
// select become the contents.
std::optional<UserMarkupContextData>
DocumentMarkupContextExtractor::ExportPenHighlight(const Markup::IDocumentPath& penHighlight, const TextPtr& rootTextElement)
{
    // SelectByQuads is called on the concrete TextElement, hence the cast; a null root fails it as
    // well and ends in no record.
    const auto root = std::dynamic_pointer_cast<Shared::Document::Text::TextElement>(rootTextElement);
    const auto inkPaths = penHighlight.InkPaths();
    if (!root || !inkPaths)
        return std::nullopt;

    const auto reduced = inkPaths->Reduce(16.0);
    std::vector<Geo::Rectangle2D> rectangles;
    for (const auto& figure : reduced->Figures()) {
        // Each segment gives one rectangle spanned by its two ends. A figure through (0,0), (10,0)
        // and (10,20) gives two, from (0,0) to (10,0) and from (10,0) to (10,20). Both are flat,
        // and inflating them gives them an area that can meet text.
        Geo::Point2D previous = figure->StartPoint();
        for (const auto& segment : figure->Segments()) {
            rectangles.push_back(Geo::Rectangle2D(previous, segment->Point()).Inflate(4.0));
            // The end of this segment is the start of the next; without this step all rectangles
            // would start at the figure's first point.
            previous = segment->Point();
        }
    }

    const auto selection = root->SelectByQuads(rectangles, Shared::Document::TextElementType::Word, nullptr);
    if (!selection)
        return std::nullopt;
    const QString contents = selection->ToString();
    if (contents.isEmpty())
        return std::nullopt;
    // The tool is set directly, as only paths in highlight mode are passed in by GetMarkup.
    return UserMarkupContextData(contents, penHighlight.StrokeColor(), KvPdfToolType::HighlightPen);
}

// Types not listed, Path among them, fall back to HighlightPen, so a new annotation type needs its
// own case to be reported as another tool.
KvPdfToolType DocumentMarkupContextExtractor::GetMarkupToolType(AnnotationType type)
{
    switch (type) {
    case AnnotationType::TextHighlight:
        return KvPdfToolType::TextHighlight;
    case AnnotationType::TextUnderline:
        return KvPdfToolType::TextUnderline;
    case AnnotationType::TextStrikeout:
        return KvPdfToolType::TextStrikeout;
    case AnnotationType::TextSquiggly:
        return KvPdfToolType::TextSquiggly;
    case AnnotationType::FreeText:
        return KvPdfToolType::TextInsert;
    case AnnotationType::Note:
        return KvPdfToolType::NoteInsert;
    case AnnotationType::FreeTextCallout:
        return KvPdfToolType::Callout;
    case AnnotationType::RichMedia:
        return KvPdfToolType::SoundInsert;
    default:
        return KvPdfToolType::HighlightPen;
    }
}

} // namespace Kestrova
