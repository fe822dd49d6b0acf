/*
 * Keeps an annotation's record, bounds and appearance in step. Initialize and SetAnnotation
 * refresh the bounds and then the appearance, while AnnotationModified, where Move also ends,
 * stamps the record first and raises Modified last. Hit tests look at the bounds alone, not at the
 * drawn shape.
 */
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"

#include "Kv.Cloud/Model/OnlineAppearance.h"

#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"
#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"

namespace Kestrova::Cloud::Model::Annotations {

namespace {
namespace Geo = Shared::Types::Geometry;
} // namespace

OnlineAnnotation::OnlineAnnotation(Data::AnnotationDto annotation, const std::shared_ptr<Shared::Document::IPage>& page)
    : OnlineElement(std::move(annotation), page)
{
}

// Called by Create once the object exists: in the constructor, virtual calls would not reach the
// derived class and shared_from_this would have no owner to share.
void OnlineAnnotation::Initialize()
{
    Update();
    RebuildAppearance();
}

std::shared_ptr<OnlineAnnotation> OnlineAnnotation::Self()
{
    // Shares ownership with the existing owner but points at this subobject, so no cast is needed.
    return std::shared_ptr<OnlineAnnotation>(shared_from_this(), this);
}

void OnlineAnnotation::SetAnnotation(Data::AnnotationDto value)
{
    _annotation = std::move(value);
    Update();
    RebuildAppearance();
}

Shared::Document::Annotations::AnnotationType OnlineAnnotation::Type() const
{
    return CloudAnnotationTypeExtensions::ToAnnotationType(_annotation.Type);
}

std::shared_ptr<Shared::Document::Elements::IDocumentAppearance> OnlineAnnotation::Appearance() const
{
    return _appearance;
}

Shared::Types::Numerics::Angle OnlineAnnotation::Rotation() const
{
    return _appearance ? _appearance->Matrix().Rotation() : Shared::Types::Numerics::Angle();
}

Shared::Document::Objects::DocumentObjectType OnlineAnnotation::ObjectType() const
{
    return Shared::Document::Objects::DocumentObjectType::Annotation;
}

Geo::Rectangle2D OnlineAnnotation::HitTestBounds() const
{
    // The appearance's own matrix takes its bounds to the page: kinds built
    // from page-space geometry already carry the record's matrix in them.
    if (!_appearance)
        return Geo::Rectangle2D();
    return _appearance->Bounds().Transform(_appearance->Matrix()).Bounds();
}

bool OnlineAnnotation::HitTest(Geo::Point2D pagePoint) const
{
    return Bounds().Contains(pagePoint, 0);
}

bool OnlineAnnotation::HitTest(const Geo::Line2D& pageLine) const
{
    return Bounds().IntersectsWith(pageLine, 0);
}

bool OnlineAnnotation::HitTest(const Geo::Rectangle2D& pageRegion) const
{
    const auto bounds = Bounds();
    // The boxes must meet on both axes. Bounds from 0 to 10 meet a region from 10 to 20, since 10
    // >= 10, but not one from 11.
    return bounds.MaxX() >= pageRegion.MinX() && pageRegion.MaxX() >= bounds.MinX() && bounds.MaxY() >= pageRegion.MinY()
           && pageRegion.MaxY() >= bounds.MinY();
}

bool OnlineAnnotation::HitTest(const Geo::Circle2D& circle) const
{
    // Uses the circle's bounding box, so something just outside the circle near a corner of the
    // box is hit too.
    return HitTest(circle.Bounds());
}

void OnlineAnnotation::TouchDateModified()
{
    // Only the date changes; the revision stays and Modified is not raised.
    _annotation.LastEdited = QDateTime::currentDateTimeUtc();
}

void OnlineAnnotation::RebuildAppearance()
{
    MatrixChanged();
    _appearance = OnlineAppearance::Create(_annotation, *this, Page());
}

void OnlineAnnotation::AnnotationModified()
{
    _annotation.LastEdited = QDateTime::currentDateTimeUtc();
    ++_annotation.Revision;
    // The bounds follow the edit at once: the viewer redraws where they are.
    UpdateBounds();
    RebuildAppearance();
    // Raised last, so handlers find the new revision, bounds and appearance in place.
    Modified.Raise(Self());
}

void OnlineAnnotation::Move(const std::shared_ptr<Shared::Document::IPage>& page, Geo::Point2D offset, float zIndex)
{
    // The offset goes into the matrix; the record's vertices stay as they are.
    const auto moved = Matrix3x2DtoExtensions::ToMatrix2D(_annotation.Matrix).Multiply(Geo::Matrix2D::CreateTranslation(offset));
    _annotation.Matrix = Matrix2DExtensions::ToCloudDto(moved);
    // Any other page leaves the page id alone, but the offset and the z order still apply.
    if (const auto cloudPage = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(page))
        _annotation.PageId = cloudPage->Id();
    _annotation.ZOrder = zIndex;
    // AnnotationModified updates the bounds before RebuildAppearance reports the matrix change, so
    // it has to be reported here first.
    MatrixChanged();
    AnnotationModified();
}

} // namespace Kestrova::Cloud::Model::Annotations
