/*
 * Takes a snapshot of a live annotation and keeps the record's bounds in step with its geometry.
 * CreateFrom looks up the factory for the annotation's type, which builds the record through the
 * snapshot constructor, and then gives it a new id if a copy is wanted. Transform moves the
 * content first and then derives the record's bounds from the appearance or, without one, from the
 * content.
 */
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAnnotationKinds.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/RecordIds.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Shared::Document::Data {

DataAnnotationBase::DataAnnotationBase() : _id(RecordIds::NewId()), _dateCreated(RecordIds::Now()) {}

DataAnnotationBase::DataAnnotationBase(const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation,
                                       bool populateElements)
    : DataPageElementBase(*annotation)
    , _id(annotation->Id())
    , _dateCreated(annotation->DateCreated())
    , _dateModified(annotation->DateModified())
    , _associatedAnnotation(annotation)
{
    SetContents(annotation->Contents());
    const auto appearance = annotation->Appearance();
    if (!appearance)
        return;
    _appearance = std::make_shared<DataAppearance>(*appearance, populateElements);
    // Reference content is filled in only when elements are populated, so a snapshot taken without
    // them skips this branch.
    if (_appearance->PdfReferenceContent()) {
        // Placed page content: the annotation's box, no matrix of its own.
        _appearance->SetBounds(Bounds());
        _appearance->SetMatrix(Types::Geometry::Matrix2D::Identity());
    }
}

// The appearance is cloned because with a shared one, transforming the copy would change the
// original's matrix. The id is carried over, so both records have the same one until SetId is
// called.
DataAnnotationBase::DataAnnotationBase(const DataAnnotationBase& other)
    : DataPageElementBase(other)
    , _id(other._id)
    , _dateCreated(other._dateCreated)
    , _dateModified(other._dateModified)
    , _contents(other._contents)
    , _appearance(other._appearance ? other._appearance->CloneAppearance() : nullptr)
    , _associatedAnnotation(other._associatedAnnotation)
{
}

std::shared_ptr<DataAnnotationBase> DataAnnotationBase::CreateFrom(
    const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation, bool populateElements, bool asCopy)
{
    Diagnostics::Guard::IsNotNull(annotation, "annotation");
    const auto create = DataAnnotationKinds::For(annotation->Type());
    auto record = create(annotation, populateElements);
    if (asCopy)
        record->SetId(RecordIds::NewId());
    return record;
}

Types::Numerics::Angle DataAnnotationBase::Rotation() const
{
    return _appearance ? _appearance->Matrix().Rotation() : Types::Numerics::Angle(0);
}

void DataAnnotationBase::TransformContent(const Types::Geometry::Matrix2D&) {}

Types::Geometry::Rectangle2D DataAnnotationBase::ComputeContentBounds() const
{
    return {};
}

void DataAnnotationBase::Transform(const Types::Geometry::Matrix2D& matrix)
{
    // Must come first: ComputeContentBounds below has to see the moved geometry.
    TransformContent(matrix);
    if (_appearance) {
        _appearance->SetMatrix(_appearance->Matrix().Multiply(matrix));
        // Uses the matrix just updated. The appearance's own bounds stay put: a 10 by 20 box at
        // the origin, shifted by (5, 5) from the identity, puts the record's bounds at (5, 5).
        SetBounds(_appearance->Bounds().Transform(_appearance->Matrix()).Bounds());
        return;
    }
    const auto content = ComputeContentBounds();
    if (content.IsEmpty())
        DataPageElementBase::Transform(matrix);
    else
        SetBounds(content);
}

} // namespace Kestrova::Shared::Document::Data
