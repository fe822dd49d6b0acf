/*
 * Turns live page elements into records and holds the behaviour that records of different kinds
 * share. Both public factories go through one dispatcher, which picks the record class by the
 * element's object type and differs between them only in the asCopy flag. The protected
 * constructor then reads page, bounds and index once; later changes to the live element do not
 * reach the record through these fields.
 */
#include "Kv.Shared.Document/Data/DataPageElementBase.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Shared::Document::Data {

using Objects::DocumentObjectType;

namespace {

// deepCopy matters to annotations alone; the viewport branch does not use it.
std::shared_ptr<DataPageElementBase> Snapshot(const std::shared_ptr<Elements::IDocumentElement>& element, bool deepCopy,
                                              bool asCopy)
{
    Diagnostics::Guard::IsNotNull(element, "element");
    const auto objectType = element->ObjectType();
    switch (objectType) {
    case DocumentObjectType::Annotation:
        return DataAnnotationBase::CreateFrom(std::dynamic_pointer_cast<Annotations::IDocumentAnnotation>(element),
                                              deepCopy, asCopy);
    case DocumentObjectType::Viewport: {
        const auto viewport = std::dynamic_pointer_cast<Elements::IDocumentViewport>(element);
        // The cast gives null when an element reports Viewport but does not implement that
        // interface; the check must come before the dereference below.
        Diagnostics::Guard::IsNotNull(viewport, "element");
        return asCopy ? DataViewport::CreateCopy(*viewport) : DataViewport::CreateFrom(*viewport);
    }
    // Known types without a record are refused here, apart from numbers outside the enum's handled
    // values, which reach default and raise a different exception.
    case DocumentObjectType::Unknown:
    case DocumentObjectType::Text:
    case DocumentObjectType::Appearance:
    case DocumentObjectType::Image:
    case DocumentObjectType::Measure:
    case DocumentObjectType::NumberFormat:
        throw Diagnostics::NotSupportedException(
            QStringLiteral("Elements of type %1 have no record.").arg(static_cast<int>(objectType)));
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("ObjectType"), static_cast<int>(objectType),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    }
}

} // namespace

DataPageElementBase::DataPageElementBase(const Elements::IDocumentElement& element)
    : _page(element.Page()), _bounds(element.Bounds()), _index(element.Index())
{
}

std::shared_ptr<DataPageElementBase> DataPageElementBase::CreateFrom(
    const std::shared_ptr<Elements::IDocumentElement>& element, bool deepCopy)
{
    return Snapshot(element, deepCopy, false);
}

std::shared_ptr<DataPageElementBase> DataPageElementBase::CreateCopy(
    const std::shared_ptr<Elements::IDocumentElement>& element, bool deepCopy)
{
    return Snapshot(element, deepCopy, true);
}

Document::PageRotation DataPageElementBase::PageRotation() const
{
    return _page ? _page->Rotation() : Document::PageRotation::None;
}

void DataPageElementBase::Transform(const Types::Geometry::Matrix2D& matrix)
{
    // The result is the upright box around the transformed rectangle, so turns lose precision: a
    // 10 × 10 square turned by 45° gets a box about 14.1 wide, and turning that back gives 20, not
    // 10.
    _bounds = _bounds.Transform(matrix).Bounds();
}

} // namespace Kestrova::Shared::Document::Data
