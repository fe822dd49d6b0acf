/*
 * Reads, edits, transforms and hit-tests line, polyline and polygon annotations. CopyData loads
 * the dictionary into fields guarded by a mutex, and the getters return copies under that lock.
 * Edit collects changes in a data record, writes it only when something changed, and returns the
 * old values as undo. Direct changes of the geometry set the field first, then the dictionary, and
 * draw last, because the appearance is built from the object. A transform stores the points
 * unrotated and puts the rotation into the appearance.
 */
#include "Kv.Document.Sdk/SdkMarkup/SdkLine.h"

#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"

#include "pc_annotation_conventions.h"

#include <cmath>
#include <vector>

namespace Kestrova::Sdk {

using namespace Shared::Document;
namespace Types = Shared::Types;
namespace Diagnostics = Shared::Diagnostics;

using EditArgs::AnnotationEditArgsExtensions;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::Enumerations::LineEndStyle;
using Types::Numerics::Angle;

namespace {

Point2D PointOf(pc_point point) { return {point.x, point.y}; }

// Vertices (and L from the first and last) of a polyline or polygon; an
// empty list writes nothing.
void SetVertices(const PdsDictionary& annot, const QList<Point2D>& vertices, bool polygon)
{
    if (vertices.isEmpty())
        return;
    pc_poly_entries entries;
    entries.polygon = polygon;
    for (const Point2D& p : vertices)
        entries.vertices.push_back(pc_point{p.X(), p.Y()});
    SdkDictionary dict(annot);
    pc_write_poly(dict, entries);
}

// The matrix that a change of geometry carries over to the new appearance, so that an existing
// rotation survives; identity when there is no appearance.
Matrix2D CurrentMatrix(const SdkAnnotationBase& annotation)
{
    const auto appearance = annotation.SdkAppearanceRef();
    return appearance ? appearance->Matrix() : Matrix2D();
}

// Vertices mapped by a transform and turned back by its rotation about
// their centre: the rotation goes into the appearance.
struct Relaid
{
    QList<Point2D> vertices;
    // Applied to the vertices above, this gives the points as the full transform maps them, so the
    // two belong together.
    Matrix2D rotation;
};

// Strips the rotation from the mapped points. A quarter turn about the origin takes the segment
// (0,0) to (10,0) upright; turning it back about (5,0) makes it horizontal again with length 10,
// and the returned rotation supplies the turn. A pure translation has no rotation, so the vertices
// simply move.
Relaid Relayout(const QList<Point2D>& vertices, const Matrix2D& full)
{
    // Without points there is no box to take a centre from.
    if (vertices.isEmpty())
        return {vertices, Matrix2D()};
    const std::vector<Point2D> points(vertices.begin(), vertices.end());
    // This is the centre of the bounding box before the transform, not the mean of the points:
    // (0,0), (10,0), (10,4) give (5,2). Another centre would shift the stored vertices but not the
    // final picture, since the same rotation is applied to them again.
    const Point2D centre = Rectangle2D::From(std::span<const Point2D>(points)).Center();
    const Matrix2D rotation = Matrix2D::CreateRotation(full.Rotation(), centre);
    // The left factor acts first: the points are mapped by the full transform, then the rotation
    // is undone.
    const Matrix2D map = full * rotation.Inverse();
    Relaid result{{}, rotation};
    result.vertices.reserve(vertices.size());
    for (const Point2D& p : vertices)
        result.vertices.append(p.Transform(map));
    return result;
}

// Order and exact values count, so 3, 2 and 2, 3 are different patterns.
bool SamePattern(const QList<double>& a, const QList<double>& b)
{
    return a == b;
}

} // namespace

// Line

void SdkLine::CopyData()
{
    SdkShapeBase::CopyData();
    const SdkDictionary dict(Dictionary());
    const std::optional<pc_line_entries> entries = pc_read_line(dict);
    const Enumerations::LinePattern pattern = SdkExtensions::GetLinePattern(Dictionary());
    // All reading is done by now, so the lock is held just for the assignments.
    std::lock_guard lock(_lineMutex);
    if (entries) {
        _line = Line2D(PointOf(entries->start), PointOf(entries->end));
        // The styles are converted by number, so the enumerators of LineEndStyle must keep the
        // numbering that pc_read_line reports.
        _startStyle = static_cast<LineEndStyle>(entries->start_style);
        _endStyle = static_cast<LineEndStyle>(entries->end_style);
    } else {
        // With no line to read the fields are reset, so that values from an earlier read do not
        // linger.
        _line = Line2D();
        _startStyle = _endStyle = LineEndStyle::None;
    }
    _linePattern = pattern;
}

// Returns a copy. Code that needs both points should take one copy, since a second call may
// already see a newer line.
Line2D SdkLine::Line() const
{
    std::lock_guard lock(_lineMutex);
    return _line;
}

LineEndStyle SdkLine::StartStyle() const
{
    std::lock_guard lock(_lineMutex);
    return _startStyle;
}

LineEndStyle SdkLine::EndStyle() const
{
    std::lock_guard lock(_lineMutex);
    return _endStyle;
}

Enumerations::LinePattern SdkLine::LinePattern() const
{
    std::lock_guard lock(_lineMutex);
    return _linePattern;
}

// Moves the line but keeps the rotation of the current appearance, which is read here before the
// overload below applies a new one.
void SdkLine::ModifyLine(const Line2D& line)
{
    ModifyLine(line, CurrentMatrix(*this));
}

// The field is set before the appearance is built, because the appearance is drawn from this
// object. The lock ends with the inner block, since the getters take the same one.
void SdkLine::ModifyLine(const Line2D& line, const Matrix2D& matrix)
{
    {
        std::lock_guard lock(_lineMutex);
        _line = line;
    }
    SdkDictionary dict(Dictionary());
    // The order is x1, y1, x2, y2: a line from (0,0) to (10,5) is stored as 0, 0, 10, 5.
    std::vector<double> l{line.Point1().X(), line.Point1().Y(), line.Point2().X(), line.Point2().Y()};
    if (const auto array = dict.put_array("L"))
        for (const double v : l)
            array->push_number(v);
    auto appearance = Data::DataAppearance::From(static_cast<const Markup::IDocumentLine&>(*this));
    if (!appearance->IsEmpty())
        appearance->SetMatrix(matrix);
    ApplyAndLabel(*appearance);
}

// Each given value is compared with the record. If it differs, the old value goes into the undo
// before the record takes the new one; the other way round, undo would receive the new value.
std::shared_ptr<IAnnotationEditArgs> SdkLine::Edit(const IAnnotationEditArgs& args)
{
    const auto& typed = ArgsAs<EditArgs::PdfLineEditArgs>(args);
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentLine>(shared_from_this());
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    Data::DataLine data(self);
    data.SetDateModified(QDateTime::currentDateTime());
    // Set by thickness, dashes and end styles, but not by colour or line pattern; it tells
    // ApplyAppearance whether the bounds follow the new drawing.
    bool geometry = false;
    if (typed.Color && *typed.Color != data.StrokeColor()) {
        undo->Color = data.StrokeColor();
        data.SetStrokeColor(*typed.Color);
    }
    const float thickness = data.StrokeThickness();
    // A difference of up to 0.01 counts as no change: 1 to 1.005 is ignored, 1 to 1.5 is taken.
    // NaN fails the comparison and is ignored too.
    if (typed.Thickness && std::abs(*typed.Thickness - thickness) > 0.01) {
        // The throw comes before anything is written, so the dictionary keeps its entries even if
        // a new colour is already in the record.
        if (*typed.Thickness < 0)
            throw Diagnostics::ArgumentException(QStringLiteral("The thickness must not be negative."),
                                                 QStringLiteral("value"));
        undo->Thickness = thickness;
        data.SetStrokeThickness(Types::Numerics::UFloat(static_cast<float>(*typed.Thickness)));
        geometry = true;
    }
    if (typed.DashedPattern && !SamePattern(*typed.DashedPattern, data.DashedPattern())) {
        undo->DashedPattern = data.DashedPattern();
        data.SetDashedPattern(*typed.DashedPattern);
        geometry = true;
    }
    if (typed.StartLineEndStyle && *typed.StartLineEndStyle != data.StartStyle()) {
        undo->StartLineEndStyle = data.StartStyle();
        data.SetStartStyle(*typed.StartLineEndStyle);
        geometry = true;
    }
    if (typed.EndLineEndStyle && *typed.EndLineEndStyle != data.EndStyle()) {
        undo->EndLineEndStyle = data.EndStyle();
        data.SetEndStyle(*typed.EndLineEndStyle);
        geometry = true;
    }
    if (typed.LinePattern && *typed.LinePattern != data.LinePattern()) {
        undo->LinePattern = data.LinePattern();
        data.SetLinePattern(*typed.LinePattern);
    }
    // Without a change the new modified date is dropped along with the record. Otherwise the
    // dictionary is written first, then the appearance, and the wrapper is refreshed once both are
    // in place.
    if (undo->HasChanges()) {
        SdkExtensions::Write(Dictionary(), data);
        const auto appearance = Data::DataAppearance::From(data);
        ApplyAppearance(appearance.get(), geometry);
        RefreshAnnotationWrapper();
    }
    return undo;
}

// Maps both ends, then turns them back by the angle about their new middle. With a
// counterclockwise quarter turn about the origin, (0,0) to (10,0) maps to (0,0) to (0,10) with
// middle (0,5); (-5,5) to (5,5) is stored, and the rotation in the appearance turns it upright.
void SdkLine::OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle angle, const Polygon2D&)
{
    const Matrix2D full = base * transform;
    const Line2D line = Line();
    const Point2D start = line.Point1().Transform(full);
    const Point2D end = line.Point2().Transform(full);
    const Point2D middle((start.X() + end.X()) / 2, (start.Y() + end.Y()) / 2);
    const Matrix2D rotation = Matrix2D::CreateRotation(angle, middle);
    const Matrix2D back = rotation.Inverse();
    ModifyLine(Line2D(start.Transform(back), end.Transform(back)), rotation);
}

std::shared_ptr<Data::DataAppearance> SdkLine::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentLine&>(*this));
}

bool SdkLine::HitTest(Point2D pagePoint) const
{
    const Line2D line = Line();
    const float thickness = StrokeThickness();
    // The negated comparison rejects a NaN thickness as well as zero. Equal ends give no direction
    // along which to lay the stroke.
    if (!(thickness > 0) || line.Point1() == line.Point2())
        return false;
    // The bounds are a first filter; a point that passes must still lie within the stroke itself.
    if (!Annotations::AnnotationHitTests::HitTest(Bounds(), pagePoint))
        return false;
    return Polygon2D::CreateFromLineStroke(line.Point1(), line.Point2(), StrokeThickness()).Contains(pagePoint);
}

// Only the first point decides; where the second lies does not matter.
bool SdkLine::HitTest(const Elements::IDocumentViewport& viewport) const
{
    return viewport.Bounds().Contains(Line().Point1());
}

// Polyline

void SdkPolyLine::CopyData()
{
    SdkShapeBase::CopyData();
    const SdkDictionary dict(Dictionary());
    const pc_poly_entries entries = pc_read_poly(dict, false);
    const Enumerations::LinePattern pattern = SdkExtensions::GetLinePattern(Dictionary());
    QList<Point2D> vertices;
    for (const pc_point& p : entries.vertices)
        vertices.append(PointOf(p));
    // The list is complete before the lock is taken, so only the move and the flags happen under
    // it.
    std::lock_guard lock(_polyMutex);
    _vertices = std::move(vertices);
    _showTotalLength = entries.show_total_length;
    _showSegmentLengths = entries.show_segment_lengths;
    _linePattern = pattern;
}

QList<Point2D> SdkPolyLine::Vertices() const
{
    std::lock_guard lock(_polyMutex);
    return _vertices;
}

bool SdkPolyLine::ShowTotalLength() const
{
    std::lock_guard lock(_polyMutex);
    return _showTotalLength;
}

bool SdkPolyLine::ShowSegmentLengths() const
{
    std::lock_guard lock(_polyMutex);
    return _showSegmentLengths;
}

Enumerations::LinePattern SdkPolyLine::LinePattern() const
{
    std::lock_guard lock(_polyMutex);
    return _linePattern;
}

// Fills the undo and the record but leaves the dictionary alone; writing is up to Edit.
std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPolyLine>>
SdkPolyLine::CreateChangeData(const IAnnotationEditArgs& args)
{
    const auto& typed = ArgsAs<EditArgs::PdfPolyLineEditArgs>(args);
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentPolyline>(shared_from_this());
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    auto data = std::make_shared<Data::DataPolyLine>(self);
    data->SetDateModified(QDateTime::currentDateTime());
    CreateShapeChangeData(*undo, typed, *data);
    // Pattern and vertices are recorded whenever they are given, without the comparison that the
    // line's Edit makes.
    if (typed.LinePattern) {
        undo->LinePattern = data->LinePattern();
        data->SetLinePattern(*typed.LinePattern);
    }
    if (typed.Vertices) {
        undo->Vertices = data->Vertices();
        data->SetVertices(*typed.Vertices);
    }
    return {undo, data};
}

std::shared_ptr<IAnnotationEditArgs> SdkPolyLine::Edit(const IAnnotationEditArgs& args)
{
    auto [undo, data] = CreateChangeData(args);
    if (undo->HasChanges())
        UpdateData(*data);
    return undo;
}

void SdkPolyLine::UpdateData(const Data::DataPolyLine& data)
{
    SdkExtensions::Write(Dictionary(), data);
    // The record's own appearance supplies the matrix, so an edit of the style or vertices keeps
    // the rotation; identity stands in when there is none.
    const Matrix2D matrix = data.Appearance() ? data.Appearance()->Matrix() : Matrix2D();
    const auto appearance = Data::DataAppearance::From(data, matrix);
    ApplyAndLabel(*appearance);
    RefreshAnnotationWrapper();
}

// The angle is not used, as Relayout takes the rotation from the matrix product. The new vertices
// go into the field before the appearance is built from this object.
void SdkPolyLine::OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle, const Polygon2D&)
{
    const Relaid relaid = Relayout(Vertices(), base * transform);
    {
        std::lock_guard lock(_polyMutex);
        _vertices = relaid.vertices;
    }
    SetVertices(Dictionary(), relaid.vertices, false);
    const auto appearance =
        Data::DataAppearance::From(static_cast<const Markup::IDocumentPolyline&>(*this), relaid.rotation);
    ApplyAndLabel(*appearance);
}

std::shared_ptr<Data::DataAppearance> SdkPolyLine::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentPolyline&>(*this));
}

// Polygon

void SdkPolygon::CopyData()
{
    SdkShapeBase::CopyData();
    const SdkDictionary dict(Dictionary());
    const pc_poly_entries entries = pc_read_poly(dict, true);
    std::vector<Point2D> points;
    for (const pc_point& p : entries.vertices)
        points.push_back(PointOf(p));
    // The points are gathered outside the lock and moved in as a whole, so Shape() does not see a
    // half-filled polygon.
    std::lock_guard lock(_polygonMutex);
    _shape = Polygon2D(std::move(points));
}

Polygon2D SdkPolygon::Shape() const
{
    std::lock_guard lock(_polygonMutex);
    return _shape;
}

// Keeps the rotation of the current appearance by reading its matrix first, so the points passed
// in are expected without that rotation.
void SdkPolygon::ModifyShape(const Polygon2D& shape)
{
    const Matrix2D matrix = CurrentMatrix(*this);
    {
        std::lock_guard lock(_polygonMutex);
        _shape = shape;
    }
    SetVertices(Dictionary(),
                                QList<Point2D>(shape.Points().begin(), shape.Points().end()), true);
    const auto appearance = Data::DataAppearance::From(static_cast<const Markup::IDocumentPolygon&>(*this), matrix);
    ApplyAndLabel(*appearance);
}

std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPolygon>>
SdkPolygon::CreateData(const IAnnotationEditArgs& args)
{
    const auto& typed = ArgsAs<EditArgs::PdfPolygonEditArgs>(args);
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentPolygon>(shared_from_this());
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    auto data = std::make_shared<Data::DataPolygon>(self);
    data->SetDateModified(QDateTime::currentDateTime());
    CreateShapeChangeData(*undo, typed, *data);
    return {undo, data};
}

std::shared_ptr<IAnnotationEditArgs> SdkPolygon::Edit(const IAnnotationEditArgs& args)
{
    auto [undo, data] = CreateData(args);
    if (undo->HasChanges())
        UpdateData(*data);
    return undo;
}

void SdkPolygon::UpdateData(const Data::DataPolygon& data)
{
    SdkExtensions::Write(Dictionary(), data);
    const Matrix2D matrix = data.Appearance() ? data.Appearance()->Matrix() : Matrix2D();
    const auto appearance = Data::DataAppearance::From(data, matrix);
    ApplyAndLabel(*appearance);
    RefreshAnnotationWrapper();
}

// Works like the polyline's transform; the points pass through a QList because Relayout takes one,
// and return as a vector to build the polygon.
void SdkPolygon::OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle, const Polygon2D&)
{
    const Polygon2D shape = Shape();
    const Relaid relaid = Relayout(QList<Point2D>(shape.Points().begin(), shape.Points().end()), base * transform);
    {
        std::lock_guard lock(_polygonMutex);
        _shape = Polygon2D(std::vector<Point2D>(relaid.vertices.begin(), relaid.vertices.end()));
    }
    SetVertices(Dictionary(), relaid.vertices, true);
    const auto appearance =
        Data::DataAppearance::From(static_cast<const Markup::IDocumentPolygon&>(*this), relaid.rotation);
    ApplyAndLabel(*appearance);
}

std::shared_ptr<Data::DataAppearance> SdkPolygon::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentPolygon&>(*this));
}

bool SdkPolygon::HitTest(const Line2D& pageLine) const
{
    const Polygon2D shape = Shape();
    // Fewer than three points enclose no area, so nothing can hit them. The base test must also
    // pass before the ends are checked against the shape.
    if (shape.Count() < 3 || !SdkShapeBase::HitTest(pageLine))
        return false;
    return shape.Contains(pageLine.Point1()) || shape.Contains(pageLine.Point2());
}

bool SdkPolygon::HitTest(Point2D pagePoint) const
{
    const Polygon2D shape = Shape();
    // The cheap checks come first, and the exact test against the outline runs only for points
    // that pass the bounds.
    return shape.Count() >= 3 && Annotations::AnnotationHitTests::HitTest(Bounds(), pagePoint) && shape.Contains(pagePoint);
}

} // namespace Kestrova::Sdk
