/*
 * Turns the conditions stored in a query into a lazy stream of matching annotations. The preset
 * methods each replace the single type list, so the last one called decides it, while the
 * geometric tests, the exclusion and the predicate add up. Run hands a copy of the query to the
 * coroutine Filter, which picks one of two passes, over the type index or over the whole source,
 * and asks Matches about each annotation before the predicate.
 */
#include "Kv.Shared.Document/AnnotationQuery.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"

namespace Kestrova::Shared::Document {

using Annotations::AnnotationType;

namespace {

// Also covers TextRedactionPreview, which the preset IsAppliedToTextReviewAnnotations does not
// list, so the exclusion drops one type more than that preset selects.
bool IsTextReview(AnnotationType type)
{
    switch (type) {
    case AnnotationType::TextHighlight:
    case AnnotationType::TextUnderline:
    case AnnotationType::TextStrikeout:
    case AnnotationType::TextSquiggly:
    case AnnotationType::TextRedactionPreview:
        return true;
    default:
        return false;
    }
}

} // namespace

void AnnotationQuery::IsAppliedToMarkupAnnotations()
{
    _types = QList<AnnotationType>{
        AnnotationType::Rectangle,     AnnotationType::Ellipse,         AnnotationType::Line,
        AnnotationType::TextHighlight, AnnotationType::TextUnderline,   AnnotationType::TextStrikeout,
        AnnotationType::TextSquiggly,  AnnotationType::Polygon,         AnnotationType::PolyLine,
        AnnotationType::Path,          AnnotationType::FreeText,        AnnotationType::FreeTextCallout,
        AnnotationType::Note,          AnnotationType::Snapshot,        AnnotationType::RichMedia,
        AnnotationType::RedactionPreview, AnnotationType::TextRedactionPreview,
    };
}

void AnnotationQuery::IsAppliedToWidgetAnnotations()
{
    _types = QList<AnnotationType>{AnnotationType::WidgetCheckBox, AnnotationType::WidgetTextBox,
                                   AnnotationType::WidgetComboBox, AnnotationType::WidgetRadioButton,
                                   AnnotationType::WidgetSignature};
}

void AnnotationQuery::IsAppliedToTextReviewAnnotations()
{
    _types = QList<AnnotationType>{AnnotationType::TextHighlight, AnnotationType::TextSquiggly,
                                   AnnotationType::TextUnderline, AnnotationType::TextStrikeout};
}

void AnnotationQuery::IsAppliedToPartialErasableAnnotations()
{
    _types = QList<AnnotationType>{AnnotationType::Path};
}

Types::Collections::Generator<AnnotationQuery::AnnotationPtr>
AnnotationQuery::Run(QList<AnnotationPtr> source, std::optional<ByType> sourceByType) const
{
    // Filter is static and takes its arguments by value, so the coroutine frame owns them; a
    // member coroutine would hold only a pointer to this query and dangle once it is gone.
    return Filter(*this, std::move(source), std::move(sourceByType));
}

bool AnnotationQuery::Matches(const Annotations::IDocumentAnnotation& annotation, bool checkType) const
{
    // Dereferences _types, so checkType may be true only when a type list is set.
    if (checkType && !_types->contains(annotation.Type()))
        return false;
    if (_excludeTextReview && IsTextReview(annotation.Type()))
        return false;
    if (_fullContainer && !_fullContainer->Contains(annotation.Bounds()))
        return false;
    if (_partialContainer && !_partialContainer->IntersectsWith(annotation.Bounds()))
        return false;
    if (_point && !annotation.HitTest(*_point))
        return false;
    if (_line && !annotation.HitTest(*_line))
        return false;
    if (_circle && !annotation.HitTest(*_circle))
        return false;
    if (_rectangle && !annotation.HitTest(*_rectangle))
        return false;
    return true;
}

Types::Collections::Generator<AnnotationQuery::AnnotationPtr>
AnnotationQuery::Filter(AnnotationQuery query, QList<AnnotationPtr> source, std::optional<ByType> sourceByType)
{
    if (!query._includeAnnotations)
        co_return;
    // With types Note, Line and a page holding Line1, Note1, Line2, the index pass yields Note1,
    // Line1, Line2; preserving the order forces the full pass, which yields Line1, Note1, Line2.
    const bool useIndex = query._types && sourceByType && !query._preserveAnnotationsOrder;
    if (useIndex) {
        // Grouped by type in the list's order, each group in index order.
        for (const auto type : *query._types) {
            const auto found = sourceByType->constFind(type);
            if (found == sourceByType->constEnd())
                continue;
            for (const auto& annotation : *found) {
                // The group's key already settles the type, hence false. The predicate comes last,
                // so it sees only non-null annotations that met the other conditions.
                if (annotation && query.Matches(*annotation, false)
                    && (!query._predicate || query._predicate(annotation)))
                    co_yield annotation;
            }
        }
        // Without this return the full pass would yield the same matches again.
        co_return;
    }
    for (const auto& annotation : source) {
        if (annotation && query.Matches(*annotation, query._types.has_value())
            && (!query._predicate || query._predicate(annotation)))
            co_yield annotation;
    }
}

} // namespace Kestrova::Shared::Document
