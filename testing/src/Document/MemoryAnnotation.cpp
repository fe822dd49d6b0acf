/*
 * Supplies what the in-memory annotations share: hit tests that look at the bounding rectangle
 * alone, a weak link to the page with the index on it, and the factory that picks a class for an
 * annotation type. MemoryDocument calls the factory when it adds a record, then fills in the
 * fields, so a fresh annotation has neither a page nor the record's values yet.
 */
#include "KvTesting/Document/MemoryAnnotation.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"

#include "Kv.Shared.Document/Data/RecordIds.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Testing::Document {

using Shared::Types::Geometry::Rectangle2D;

// Null before the annotation is placed and after its page is gone. The link is weak because the
// page's list owns the annotation; a strong one would keep both alive in a cycle.
std::shared_ptr<Shared::Document::IPage> MemoryAnnotation::Page() const
{
    return _page.lock();
}

bool MemoryAnnotation::HitTest(Shared::Types::Geometry::Point2D pagePoint) const
{
    return _bounds.Contains(pagePoint);
}

// Tests the box spanned from Point1, taken as the lower end, to Point2 against the bounds,
// touching edges included. A line from (0,0) to (10,10) therefore hits bounds (6,1)-(8,3),
// although it passes beside them.
bool MemoryAnnotation::HitTest(const Shared::Types::Geometry::Line2D& pageLine) const
{
    return pageLine.Point1().X() <= _bounds.MaxX() && pageLine.Point2().X() >= _bounds.MinX()
        && pageLine.Point1().Y() <= _bounds.MaxY() && pageLine.Point2().Y() >= _bounds.MinY();
}

bool MemoryAnnotation::HitTest(const Rectangle2D& pageRegion) const
{
    return _bounds.IntersectsWith(pageRegion);
}

// Uses the square around the circle, so bounds near a corner of that square count as hit even
// where the arc misses them.
bool MemoryAnnotation::HitTest(const Shared::Types::Geometry::Circle2D& circle) const
{
    return HitTest(circle.Bounds());
}

void MemoryAnnotation::TouchDateModified()
{
    _dateModified = Shared::Document::Data::RecordIds::Now();
}

void MemoryAnnotation::Place(const std::shared_ptr<MemoryPage>& page, std::int32_t index)
{
    _page = page;
    _index = index;
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
MemoryRichMedia::ExtractMediaFile(std::shared_ptr<Shared::Services::Storage::IDirectory>, QStringList)
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("A memory document holds no media files."));
    // This line is not reached, but it makes the method a coroutine, so the exception goes to the
    // task's promise rather than straight out of the call.
    co_return nullptr;
}

// The class chosen here decides which fields a record can fill later, because MemoryDocument finds
// its setters by casting to these classes.
std::shared_ptr<MemoryAnnotation> CreateMemoryAnnotation(Shared::Document::Annotations::AnnotationType type)
{
    using Shared::Document::Annotations::AnnotationType;
    switch (type) {
    case AnnotationType::Rectangle:
        return std::make_shared<MemoryRectangle>();
    case AnnotationType::Ellipse:
        return std::make_shared<MemoryEllipse>();
    case AnnotationType::Note:
        return std::make_shared<MemoryNote>();
    case AnnotationType::Link:
        return std::make_shared<MemoryLink>();
    case AnnotationType::Line:
        return std::make_shared<MemoryLine>();
    case AnnotationType::PolyLine:
        return std::make_shared<MemoryPolyLine>();
    case AnnotationType::Polygon:
        return std::make_shared<MemoryPolygon>();
    case AnnotationType::Path:
        return std::make_shared<MemoryPath>();
    case AnnotationType::EraseContent:
        return std::make_shared<MemoryEraseContent>();
    case AnnotationType::RedactionPreview:
        return std::make_shared<MemoryRedactionPreview>();
    case AnnotationType::FreeText:
        return std::make_shared<MemoryFreeText>();
    case AnnotationType::FreeTextCallout:
        return std::make_shared<MemoryFreeTextCallout>();
    case AnnotationType::TextHighlight:
        return std::make_shared<MemoryTextHighlight>();
    case AnnotationType::TextUnderline:
        return std::make_shared<MemoryTextUnderline>();
    case AnnotationType::TextStrikeout:
        return std::make_shared<MemoryTextStrikeout>();
    case AnnotationType::TextSquiggly:
        return std::make_shared<MemoryTextSquiggly>();
    case AnnotationType::TextRedactionPreview:
        return std::make_shared<MemoryTextRedactionPreview>();
    case AnnotationType::Snapshot:
        return std::make_shared<MemorySnapshot>();
    case AnnotationType::RichMedia:
        return std::make_shared<MemoryRichMedia>();
    // The one widget with a class of its own: MemoryDocument::Update casts to it to change the
    // checked state.
    case AnnotationType::WidgetCheckBox:
        return std::make_shared<MemoryCheckBox>();
    // These carry nothing beyond the common fields, so the base class with the type stored in it
    // is enough.
    case AnnotationType::Unknown:
    case AnnotationType::WidgetTextBox:
    case AnnotationType::WidgetComboBox:
    case AnnotationType::WidgetRadioButton:
    case AnnotationType::WidgetSignature:
        return std::make_shared<MemoryAnnotation>(type);
    // A type not named above counts as markup, which gives it an author, an opacity and a place in
    // groups.
    default:
        return std::make_shared<MemoryMarkup>(type);
    }
}

} // namespace Kestrova::Testing::Document
