/*
 * Edits, transforms and hit-tests the annotations that are laid out in a box: rectangle, ellipse
 * and redaction preview. Edit goes through one shared template that gathers style changes in a
 * record and calls the kind's UpdateData, which redraws inside the box the annotation already has.
 * A transform instead receives its new box from the caller. The rectangle and the redaction
 * preview share hit tests in which an unfilled shape is hit on its border but not in its hollow
 * middle.
 */
#include "Kv.Document.Sdk/SdkMarkup/SdkShapes.h"

#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"

#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

#include <cmath>

namespace Kestrova::Sdk {

using namespace Shared::Document;
namespace Types = Shared::Types;

using EditArgs::AnnotationEditArgsExtensions;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;

namespace {

// Box kinds edit alike: style changes into a record, written when any.
template <class Args, class Interface, class Record, class Shape>
std::shared_ptr<IAnnotationEditArgs> EditBox(Shape& shape, const IAnnotationEditArgs& args)
{
    const auto& typed = SdkAnnotationBase::ArgsAs<Args>(args);
    const auto self = std::dynamic_pointer_cast<Interface>(shape.shared_from_this());
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    // The record is built from the annotation's present values, so whatever the arguments leave
    // out is written back as it was.
    Record data(self);
    data.SetDateModified(QDateTime::currentDateTime());
    SdkShapeBase::CreateShapeChangeData(*undo, typed, data);
    // With no change nothing is written, and the new modified date is lost with the record. The
    // undo is returned either way.
    if (undo->HasChanges())
        shape.UpdateData(data);
    return undo;
}

// The current appearance's box on the page, and the angle of its first edge.
struct CurrentBox
{
    Polygon2D box;
    Angle angle;
};

// Finds where the annotation stands now, rotation included, so that an edit of its style can
// redraw it in place. Without an appearance the plain bounds are used.
CurrentBox BoxOf(const SdkAnnotationBase& annotation)
{
    const auto appearance = annotation.SdkAppearanceRef();
    // The appearance's own matrix acts first, then the transform that places it on the page.
    const Polygon2D box = appearance
                              ? appearance->Bounds().Transform(appearance->Matrix() * appearance->AnnotationTransform())
                              : Polygon2D(annotation.Bounds());
    const auto& p = box.Points();
    // The angle runs from the first corner to the second, in radians: (0,0) to (0,10) gives half
    // of pi, a quarter turn. Fewer than two points give 0.
    const double angle = p.size() >= 2 ? std::atan2(p[1].Y() - p[0].Y(), p[1].X() - p[0].X()) : 0.0;
    return {box, Angle(std::isfinite(angle) ? angle : 0.0)};
}

bool Degenerate(const Rectangle2D& r)
{
    // Negated so that NaN coordinates count as degenerate too, along with zero width or height.
    return !(r.MaxX() > r.MinX() && r.MaxY() > r.MinY());
}

// The band inside the bounds that the border covers: strictly inside
// half the thickness from every side is the hollow interior.
bool InInterior(const Rectangle2D& bounds, double half, Point2D p)
{
    return p.X() > bounds.MinX() + half && p.X() < bounds.MaxX() - half && p.Y() > bounds.MinY() + half &&
           p.Y() < bounds.MaxY() - half;
}

// With bounds of 100 by 50 at the origin and thickness 4, the point (1,25) hits the border and
// (50,25) misses unless the shape is filled. When the thickness exceeds a side, no interior is
// left and the whole box can be hit.
bool HollowHit(const Rectangle2D& bounds, double thickness, bool filled, Point2D p)
{
    if (Degenerate(bounds) || !Annotations::AnnotationHitTests::HitTest(bounds, p))
        return false;
    if (filled)
        return true;
    if (!(thickness > 0))
        return false;
    return !InInterior(bounds, thickness / 2, p);
}

bool HollowHit(const Rectangle2D& bounds, double thickness, bool filled, const Line2D& line)
{
    if (Degenerate(bounds))
        return false;
    if (filled)
        return Annotations::AnnotationHitTests::HitTest(bounds, line);
    if (!(thickness > 0))
        return false;
    const double half = thickness / 2;
    // The interior is convex, so a line with both ends in it cannot reach the border: with the
    // same 100 by 50 box, (10,10) to (90,40) misses.
    if (InInterior(bounds, half, line.Point1()) && InInterior(bounds, half, line.Point2()))
        return false;
    const Point2D a(bounds.MinX(), bounds.MinY());
    const Point2D b(bounds.MaxX(), bounds.MinY());
    const Point2D c(bounds.MaxX(), bounds.MaxY());
    const Point2D d(bounds.MinX(), bounds.MaxY());
    // Any one side is enough: in that box, (50,25) to (50,60) crosses the side at y = 50 and hits.
    for (const Line2D& edge : {Line2D(a, b), Line2D(b, c), Line2D(c, d), Line2D(d, a)})
        if (edge.IntersectsWith(line, 0))
            return true;
    return false;
}

} // namespace

// Rectangle

std::shared_ptr<IAnnotationEditArgs> SdkRectangle::Edit(const IAnnotationEditArgs& args)
{
    return EditBox<EditArgs::PdfRectangleEditArgs, Markup::IDocumentRectangle, Data::DataRectangle>(*this, args);
}

void SdkRectangle::UpdateData(const Data::DataRectangle& data)
{
    // The box is taken before the write, from the appearance still in place, so a rotated
    // rectangle keeps its position and angle when its style changes.
    const CurrentBox current = BoxOf(*this);
    WriteAndPlace(data, *Data::DataAppearance::From(data, current.angle, current.box), current.box);
}

void SdkRectangle::OnTransform(const Matrix2D&, const Matrix2D&, Angle angle, const Polygon2D& box)
{
    Place(*Data::DataAppearance::From(static_cast<const Markup::IDocumentRectangle&>(*this), angle, box, false), box);
}

std::shared_ptr<Data::DataAppearance> SdkRectangle::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentRectangle&>(*this));
}

bool SdkRectangle::HitTest(Point2D pagePoint) const
{
    // A fill colour with alpha 0 counts as no fill, which leaves just the border to hit.
    return HollowHit(Bounds(), static_cast<float>(StrokeThickness()), FillColor().Alpha() != 0, pagePoint);
}

bool SdkRectangle::HitTest(const Line2D& pageLine) const
{
    return HollowHit(Bounds(), static_cast<float>(StrokeThickness()), FillColor().Alpha() != 0, pageLine);
}

// Ellipse

std::shared_ptr<IAnnotationEditArgs> SdkEllipse::Edit(const IAnnotationEditArgs& args)
{
    return EditBox<EditArgs::PdfEllipseEditArgs, Markup::IDocumentEllipse, Data::DataEllipse>(*this, args);
}

void SdkEllipse::UpdateData(const Data::DataEllipse& data)
{
    // As with the rectangle, the present box and angle are carried over to the new appearance.
    const CurrentBox current = BoxOf(*this);
    WriteAndPlace(data, *Data::DataAppearance::From(data, current.angle, current.box), current.box);
}

void SdkEllipse::OnTransform(const Matrix2D&, const Matrix2D&, Angle angle, const Polygon2D& box)
{
    // The ellipse applies its appearance directly here, where the rectangle goes through Place
    // with the box.
    const auto appearance = Data::DataAppearance::From(static_cast<const Markup::IDocumentEllipse&>(*this), angle, box);
    ApplyAppearance(appearance.get(), true);
}

std::shared_ptr<Data::DataAppearance> SdkEllipse::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentEllipse&>(*this));
}

// Redaction preview

std::shared_ptr<IAnnotationEditArgs> SdkRedactionPreview::Edit(const IAnnotationEditArgs& args)
{
    return EditBox<EditArgs::PdfRedactionPreviewEditArgs, Markup::IDocumentRedactionPreview, Data::DataRedactionPreview>(*this, args);
}

void SdkRedactionPreview::UpdateData(const Data::DataRedactionPreview& data)
{
    const CurrentBox current = BoxOf(*this);
    // The box alone is passed on: unlike the other two kinds, the preview's appearance takes no
    // separate angle.
    WriteAndPlace(data, *Data::DataAppearance::From(data, current.box), current.box);
}

void SdkRedactionPreview::OnTransform(const Matrix2D&, const Matrix2D&, Angle, const Polygon2D& box)
{
    // The angle is ignored here as well, so any rotation has to be in the corners of the box.
    Place(*Data::DataAppearance::From(static_cast<const Markup::IDocumentRedactionPreview&>(*this), box, false), box);
}

std::shared_ptr<Data::DataAppearance> SdkRedactionPreview::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentRedactionPreview&>(*this));
}

bool SdkRedactionPreview::HitTest(Point2D pagePoint) const
{
    return HollowHit(Bounds(), static_cast<float>(StrokeThickness()), FillColor().Alpha() != 0, pagePoint);
}

bool SdkRedactionPreview::HitTest(const Line2D& pageLine) const
{
    // Uses the same rule as the rectangle, so a preview without fill is not hit by a line lying
    // wholly in its interior.
    return HollowHit(Bounds(), static_cast<float>(StrokeThickness()), FillColor().Alpha() != 0, pageLine);
}

} // namespace Kestrova::Sdk
