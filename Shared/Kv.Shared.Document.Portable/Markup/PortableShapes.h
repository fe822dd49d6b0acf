/*
 * Adds editing, appearance building, placement after a transform and, for two of the three shapes,
 * border-aware hit testing to a back-end's shape class given as Base. An edit goes through
 * EditBox, which collects the changes in a record and passes it to the shape's UpdateData; that
 * asks BoxOf where the shape is now and has Base write the record with an appearance built on that
 * box. A transform uses no record: the appearance is built from the shape itself on the box it is
 * given. The shapes add no fields of their own, so all state stays in Base.
 */
#pragma once

#include "Kv.Shared.Document.Portable/PortableGeometry.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"

#include <QDateTime>

#include <cmath>
#include <memory>
#include <utility>

// Square, Circle and the redaction preview over a back-end's shape base,
// which answers OwnAppearance() besides the shape base's own members.
namespace Kestrova::Shared::Document::Portable {

// The current appearance's box on the page, and the angle of its first edge.
struct CurrentBox
{
    // A polygon and not a rectangle, so that a rotated box keeps its corners.
    Types::Geometry::Polygon2D box;
    // Taken from the first two points of the box, so it depends on the order of the points.
    Types::Numerics::Angle angle;
};

// Answers angle 0 for a polygon with fewer than two points.
CurrentBox BoxOf(const Types::Geometry::Polygon2D& box);

// The appearance's bounds go through its own matrix first and the annotation transform second,
// which gives the box as it lies on the page. A shape without an appearance falls back to its
// plain bounds.
template <class Shape>
CurrentBox BoxOf(const Shape& shape)
{
    const auto appearance = shape.OwnAppearance();
    return BoxOf(appearance ? appearance->Bounds().Transform(appearance->Matrix() * appearance->AnnotationTransform())
                            : Types::Geometry::Polygon2D(shape.Bounds()));
}

// Box kinds edit alike: style changes into a record, written when any.
template <class Args, class Interface, class Record, class Shape>
std::shared_ptr<IAnnotationEditArgs> EditBox(Shape& shape, const IAnnotationEditArgs& args)
{
    // Converted before anything is read or written, so arguments of the wrong kind leave the shape
    // as it was.
    const auto& typed = Shape::template ArgsAs<Args>(args);
    // The shape must already be owned by a shared_ptr, because the undo arguments and the record
    // are both made from this handle.
    const auto self = std::dynamic_pointer_cast<Interface>(shape.shared_from_this());
    auto undo = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*self);
    Record data(self);
    // Set on the record only; it reaches the shape together with a real change.
    data.SetDateModified(QDateTime::currentDateTime());
    // Compares nothing itself here: the requested values go into the record, and undo is filled in
    // the same call, which is why it has to run before HasChanges is asked.
    Shape::CreateShapeChangeData(*undo, typed, data);
    // An edit that changes nothing skips the write, so the shape keeps its old modification date,
    // and the caller gets undo arguments without changes.
    if (undo->HasChanges())
        shape.UpdateData(data);
    return undo;
}

// Without a visible fill only the border band of the bounds counts.
bool HollowHit(const Types::Geometry::Rectangle2D& bounds, double thickness, bool filled, Types::Geometry::Point2D p);
// The same rule for a line; filled and thickness have the same meaning as for a point.
bool HollowHit(const Types::Geometry::Rectangle2D& bounds, double thickness, bool filled,
               const Types::Geometry::Line2D& line);

// Base has to supply Bounds, StrokeThickness, FillColor, OwnAppearance, Place, WriteAndPlace,
// ArgsAs, CreateShapeChangeData and a Factory type; a Base lacking one fails to compile once the
// member using it is instantiated.
template <class Base>
class RectangleOf : public Base, public virtual Markup::IDocumentRectangle
{
public:
    using Line2D = Types::Geometry::Line2D;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Point2D = Types::Geometry::Point2D;
    using Polygon2D = Types::Geometry::Polygon2D;

    // Fails as an invalid cast for arguments of another kind.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        return EditBox<EditArgs::PdfRectangleEditArgs, Markup::IDocumentRectangle, Data::DataRectangle>(*this, args);
    }
    // The record's shape entries, its appearance on the current box (kept
    // rotated), Rect from that box.
    void UpdateData(const Data::DataRectangle& data)
    {
        // An edit of the style must not move or turn the shape, so the new appearance is built on
        // the box and angle it has at this moment.
        const CurrentBox current = BoxOf(*this);
        this->WriteAndPlace(data, *Data::DataAppearance::From(data, current.angle, current.box), current.box);
    }
    void OnTransform(const Matrix2D&, const Matrix2D&, Types::Numerics::Angle angle, const Polygon2D& box) override
    {
        // The two matrices are not needed, as angle and box already describe the result. The cast
        // presents the shape as its interface, so that From reads the shape's current values
        // instead of a record.
        this->Place(*Data::DataAppearance::From(static_cast<const Markup::IDocumentRectangle&>(*this), angle, box, false),
                    box);
    }
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        // Without an angle and box, unlike the calls above: the appearance is derived from the
        // shape alone.
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentRectangle&>(*this));
    }

    using Base::HitTest;
    bool HitTest(Point2D pagePoint) const override
    {
        // Any alpha other than 0 counts as filled, so even a faint fill is hit in the middle. At
        // alpha 0 and a thickness of 4 only the outer 2 units on each side respond.
        return HollowHit(this->Bounds(), static_cast<float>(this->StrokeThickness()), this->FillColor().Alpha() != 0,
                         pagePoint);
    }
    bool HitTest(const Line2D& pageLine) const override
    {
        // Must use the same fill and thickness as the point test, or a click and a drag would
        // disagree on whether the shape is hollow.
        return HollowHit(this->Bounds(), static_cast<float>(this->StrokeThickness()), this->FillColor().Alpha() != 0,
                         pageLine);
    }

protected:
    // Protected, so an object is made by a derived class or by Base::Factory and not directly.
    template <class... Args>
    explicit RectangleOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    // The back-end makes its objects.
    friend typename Base::Factory;
};

// Adds no hit tests, so those of Base apply to an ellipse unchanged.
template <class Base>
class EllipseOf : public Base, public virtual Markup::IDocumentEllipse
{
public:
    using Matrix2D = Types::Geometry::Matrix2D;
    using Polygon2D = Types::Geometry::Polygon2D;

    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        return EditBox<EditArgs::PdfEllipseEditArgs, Markup::IDocumentEllipse, Data::DataEllipse>(*this, args);
    }
    void UpdateData(const Data::DataEllipse& data)
    {
        // As for the rectangle, box and angle are taken from the present appearance so that a
        // style edit leaves the ellipse in place.
        const CurrentBox current = BoxOf(*this);
        this->WriteAndPlace(data, *Data::DataAppearance::From(data, current.angle, current.box), current.box);
    }
    // The bounds follow the new appearance.
    void OnTransform(const Matrix2D&, const Matrix2D&, Types::Numerics::Angle angle, const Polygon2D& box) override
    {
        const auto appearance =
            Data::DataAppearance::From(static_cast<const Markup::IDocumentEllipse&>(*this), angle, box);
        // Only the appearance is passed on, not the box, unlike the rectangle's Place. The local
        // shared_ptr keeps it alive during the call.
        this->ApplyAppearance(appearance.get(), true);
    }
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentEllipse&>(*this));
    }

protected:
    template <class... Args>
    explicit EllipseOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    // The back-end makes its objects.
    friend typename Base::Factory;
};

// A Square marked as a redaction preview; never rotated.
template <class Base>
class RedactionPreviewOf : public Base, public virtual Markup::IDocumentRedactionPreview
{
public:
    using Line2D = Types::Geometry::Line2D;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Point2D = Types::Geometry::Point2D;
    using Polygon2D = Types::Geometry::Polygon2D;

    // The record type named here must match the parameter of UpdateData below, since EditBox
    // passes it straight on.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        return EditBox<EditArgs::PdfRedactionPreviewEditArgs, Markup::IDocumentRedactionPreview,
                       Data::DataRedactionPreview>(*this, args);
    }
    void UpdateData(const Data::DataRedactionPreview& data)
    {
        const CurrentBox current = BoxOf(*this);
        // Only the box is used; the angle that BoxOf also works out is dropped.
        this->WriteAndPlace(data, *Data::DataAppearance::From(data, current.box), current.box);
    }
    // The angle is left unnamed because no rotation goes into this appearance; the box alone
    // decides the result.
    void OnTransform(const Matrix2D&, const Matrix2D&, Types::Numerics::Angle, const Polygon2D& box) override
    {
        this->Place(*Data::DataAppearance::From(static_cast<const Markup::IDocumentRedactionPreview&>(*this), box, false),
                    box);
    }
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentRedactionPreview&>(*this));
    }

    using Base::HitTest;
    bool HitTest(Point2D pagePoint) const override
    {
        // The same rule as for the rectangle: a fill with alpha 0 leaves only the border to hit.
        return HollowHit(this->Bounds(), static_cast<float>(this->StrokeThickness()), this->FillColor().Alpha() != 0,
                         pagePoint);
    }
    bool HitTest(const Line2D& pageLine) const override
    {
        return HollowHit(this->Bounds(), static_cast<float>(this->StrokeThickness()), this->FillColor().Alpha() != 0,
                         pageLine);
    }

protected:
    template <class... Args>
    explicit RedactionPreviewOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    // The back-end makes its objects.
    friend typename Base::Factory;
};

} // namespace Kestrova::Shared::Document::Portable
