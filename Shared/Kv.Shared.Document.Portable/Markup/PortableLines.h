/*
 * Each annotation here keeps two copies of its geometry: a guarded in-memory state that the
 * getters read, and the annotation's dictionary. CopyData fills the state from the dictionary. An
 * edit works on a detached data record that gathers the new values while an undo object gathers
 * the old ones; the record is then written, drawn and read back. Moves and reshapes instead set
 * the state first and then the dictionary, because the new appearance is drawn from the object's
 * own getters. Points are stored without rotation, and the appearance matrix carries the turn.
 */
#pragma once

#include "Kv.Shared.Document.Portable/PortableGeometry.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Types/Guarded.h"

#include "pc_annotation_conventions.h"

#include <QDateTime>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// Line, PolyLine and Polygon over a back-end's shape base. The base answers
// Entries() (the annotation as a pc_dictionary), LinePatternEntry(),
// OwnAppearance() and WriteRecord(record), besides the shape base's own
// members.
namespace Kestrova::Shared::Document::Portable {

// The matrix has to be fetched before a new appearance is applied, since it comes from the one the
// shape currently owns. A shape without an appearance gets a default-constructed matrix.
template <class Base>
Types::Geometry::Matrix2D AppearanceMatrix(const Base& shape)
{
    const auto appearance = shape.OwnAppearance();
    return appearance ? appearance->Matrix() : Types::Geometry::Matrix2D();
}

// L stays unrotated; a rotation lives in the appearance matrix.
template <class Base>
class LineOf : public Base, public virtual Markup::IDocumentLine
{
public:
    using Line2D = Types::Geometry::Line2D;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Point2D = Types::Geometry::Point2D;
    using Polygon2D = Types::Geometry::Polygon2D;
    using LineEndStyle = Types::Geometry::Enumerations::LineEndStyle;

    Line2D Line() const override { return _state.Get(&LineState::line); }
    LineEndStyle StartStyle() const override { return _state.Get(&LineState::startStyle); }
    LineEndStyle EndStyle() const override { return _state.Get(&LineState::endStyle); }
    Enumerations::LinePattern LinePattern() const override { return _state.Get(&LineState::linePattern); }

    // Builds a fresh LineState aside and stores it in one Set, so the line, styles and pattern of
    // one read go in together and nothing of the previous read survives.
    void CopyData() override
    {
        Base::CopyData();
        const auto dict = this->Entries();
        // The result is optional. Without it the line and both end styles keep the defaults of
        // LineState, while the line pattern is still taken over because it is read separately.
        const std::optional<pc_line_entries> entries = pc_read_line(dict);
        const Enumerations::LinePattern pattern = this->LinePatternEntry();
        LineState state;
        if (entries) {
            state.line = Line2D(PointOf(entries->start), PointOf(entries->end));
            state.startStyle = static_cast<LineEndStyle>(entries->start_style);
            state.endStyle = static_cast<LineEndStyle>(entries->end_style);
        }
        state.linePattern = pattern;
        _state.Set(state);
    }

    // New end points, drawn with the current appearance matrix.
    void ModifyLine(const Line2D& line) { ModifyLine(line, AppearanceMatrix(*this)); }
    // Callers pass the matrix the line is to be drawn with: OnTransform gives a new rotation, the
    // overload above gives the present matrix. The line itself must be given unrotated.
    void ModifyLine(const Line2D& line, const Matrix2D& matrix)
    {
        // The state has to change first: DataAppearance::From below reads the line back through
        // the interface, and would draw the old end points otherwise.
        _state.Update([&](LineState& state) { state.line = line; });
        auto dict = this->Entries();
        // The order is x1, y1, x2, y2, so a line from (10, 20) to (110, 20) is stored as 10 20 110
        // 20. If no array is returned, the entry is skipped and the drawing still goes on.
        if (const auto array = dict.put_array("L"))
            for (const double v : {line.Point1().X(), line.Point1().Y(), line.Point2().X(), line.Point2().Y()})
                array->push_number(v);
        auto appearance = Data::DataAppearance::From(static_cast<const Markup::IDocumentLine&>(*this));
        // An empty appearance gets no matrix but is still applied.
        if (!appearance->IsEmpty())
            appearance->SetMatrix(matrix);
        this->ApplyAndLabel(*appearance);
    }

    // Thickness changes count above 0.01. Only changes of the geometry
    // (thickness, dashes, end styles) move the bounds.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        // Every property follows one pattern: if it is given and differs, the old value goes into
        // undo and the new one into data. The object itself stays as it was until WriteRecord, so
        // a throw on the way leaves the annotation unwritten.
        const auto& typed = Base::template ArgsAs<EditArgs::PdfLineEditArgs>(args);
        // shared_from_this needs the object to be held by a shared_ptr already; the dynamic cast
        // then crosses over to the line interface.
        const auto self = std::dynamic_pointer_cast<Markup::IDocumentLine>(this->shared_from_this());
        auto undo = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*self);
        Data::DataLine data(self);
        // The new date sits only in the record. It reaches the annotation just when some property
        // changed, because the date alone adds nothing to undo.
        data.SetDateModified(QDateTime::currentDateTime());
        bool geometry = false;
        if (typed.Color && *typed.Color != data.StrokeColor()) {
            undo->Color = data.StrokeColor();
            data.SetStrokeColor(*typed.Color);
        }
        const float thickness = data.StrokeThickness();
        // With a current thickness of 1, a request for 1.005 is ignored and leaves undo empty,
        // while 1.02 is taken and also marks the geometry as changed.
        if (typed.Thickness && std::abs(*typed.Thickness - thickness) > 0.01) {
            if (*typed.Thickness < 0)
                throw Diagnostics::ArgumentException(QStringLiteral("The thickness must not be negative."),
                                                     QStringLiteral("value"));
            undo->Thickness = thickness;
            data.SetStrokeThickness(Types::Numerics::UFloat(static_cast<float>(*typed.Thickness)));
            geometry = true;
        }
        if (typed.DashedPattern && *typed.DashedPattern != data.DashedPattern()) {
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
        // The pattern is recorded for undo but leaves the geometry flag alone, so a change of
        // pattern by itself redraws the line within its present bounds.
        if (typed.LinePattern && *typed.LinePattern != data.LinePattern()) {
            undo->LinePattern = data.LinePattern();
            data.SetLinePattern(*typed.LinePattern);
        }
        // The appearance is drawn from data and not from this object, whose state still holds the
        // old values. The refresh comes last so that what is read again is the finished
        // annotation.
        if (undo->HasChanges()) {
            this->WriteRecord(data);
            const auto appearance = Data::DataAppearance::From(data);
            this->ApplyAppearance(appearance.get(), geometry);
            this->RefreshAnnotationWrapper();
        }
        // Undo is returned even when nothing changed; callers can tell by HasChanges.
        return undo;
    }

    // Moves both end points, then turns them back by the given angle about their middle, and hands
    // that same rotation to ModifyLine as the appearance matrix. Drawing the stored line through
    // the matrix gives the moved line again.
    void OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle angle,
                     const Polygon2D&) override
    {
        const Matrix2D full = base * transform;
        const Line2D line = Line();
        const Point2D start = line.Point1().Transform(full);
        const Point2D end = line.Point2().Transform(full);
        // The rotation leaves its own centre in place, so the stored line keeps the middle of the
        // moved one. Say the moved ends are (5, -5) and (5, 5) and the angle is a quarter turn:
        // the middle is (5, 0), and turning back gives a level line between (0, 0) and (10, 0).
        const Point2D middle((start.X() + end.X()) / 2, (start.Y() + end.Y()) / 2);
        const Matrix2D rotation = Matrix2D::CreateRotation(angle, middle);
        const Matrix2D back = rotation.Inverse();
        ModifyLine(Line2D(start.Transform(back), end.Transform(back)), rotation);
    }

    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        // The object has several interfaces; the cast picks the form of From that draws a line.
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentLine&>(*this));
    }

    using Base::HitTest;
    // Inside the stroke's outline.
    bool HitTest(Point2D pagePoint) const override
    {
        const Line2D line = Line();
        const float thickness = this->StrokeThickness();
        // Written as a negated comparison so that a NaN thickness is refused as well as zero. A
        // line whose ends coincide has no direction to build an outline from.
        if (!(thickness > 0) || line.Point1() == line.Point2())
            return false;
        // The bounds are tested first, which spares building the outline for points far away.
        if (!Annotations::AnnotationHitTests::HitTest(this->Bounds(), pagePoint))
            return false;
        return Polygon2D::CreateFromLineStroke(line.Point1(), line.Point2(), this->StrokeThickness())
            .Contains(pagePoint);
    }
    // The viewport holds the start point.
    bool HitTest(const Elements::IDocumentViewport& viewport) const override
    {
        // The shape base's own test wants the whole bounds inside. Here a line that starts in the
        // viewport and runs out of it counts, and one that merely ends in it does not.
        return viewport.Bounds().Contains(Line().Point1());
    }

protected:
    // Protected, so objects come from the base's Factory or from a derived class. They must end up
    // in a shared_ptr, because Edit calls shared_from_this.
    template <class... Args>
    explicit LineOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    // The back-end makes its objects.
    friend typename Base::Factory;

private:
    // These defaults are what the getters return before the first CopyData, and what remains of
    // the line and styles when the entries can't be read.
    struct LineState
    {
        Line2D line;
        LineEndStyle startStyle = LineEndStyle::None;
        LineEndStyle endStyle = LineEndStyle::None;
        Enumerations::LinePattern linePattern = Enumerations::LinePattern::None;
    };
    Types::Guarded<LineState> _state;
};

// A chain of vertices with its length display flags. Unlike the line it accepts new vertices
// through an edit, and it takes its rotation from Relayout instead of from the angle passed to
// OnTransform.
template <class Base>
class PolyLineOf : public Base, public virtual Markup::IDocumentPolyline
{
public:
    using Matrix2D = Types::Geometry::Matrix2D;
    using Point2D = Types::Geometry::Point2D;
    using Polygon2D = Types::Geometry::Polygon2D;

    QList<Point2D> Vertices() const override { return _state.Get(&PolyLineState::vertices); }
    bool ShowTotalLength() const override { return _state.Get(&PolyLineState::showTotalLength); }
    bool ShowSegmentLengths() const override { return _state.Get(&PolyLineState::showSegmentLengths); }
    Enumerations::LinePattern LinePattern() const override { return _state.Get(&PolyLineState::linePattern); }

    void CopyData() override
    {
        Base::CopyData();
        const auto dict = this->Entries();
        // The flag is false for a polyline and true for a polygon, and WriteVertices must be given
        // the same value as the read.
        const pc_poly_entries entries = pc_read_poly(dict, false);
        const Enumerations::LinePattern pattern = this->LinePatternEntry();
        PolyLineState state;
        for (const pc_point& p : entries.vertices)
            state.vertices.append(PointOf(p));
        state.showTotalLength = entries.show_total_length;
        state.showSegmentLengths = entries.show_segment_lengths;
        state.linePattern = pattern;
        _state.Set(std::move(state));
    }

    // The edited record and its undo.
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPolyLine>>
    CreateChangeData(const IAnnotationEditArgs& args)
    {
        // Only prepares the change: neither the dictionary nor the state is touched until the
        // record is passed to UpdateData. Colour, thickness, fill and dashes are handled by the
        // shape base's CreateShapeChangeData, which throws on a negative thickness.
        const auto& typed = Base::template ArgsAs<EditArgs::PdfPolyLineEditArgs>(args);
        const auto self = std::dynamic_pointer_cast<Markup::IDocumentPolyline>(this->shared_from_this());
        auto undo = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*self);
        auto data = std::make_shared<Data::DataPolyLine>(self);
        data->SetDateModified(QDateTime::currentDateTime());
        Base::CreateShapeChangeData(*undo, typed, *data);
        // Pattern and vertices are not compared with the present values, so giving the same ones
        // again still records them in undo. The old value must be saved before the setter replaces
        // it.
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
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        auto [undo, data] = CreateChangeData(args);
        if (undo->HasChanges())
            UpdateData(*data);
        return undo;
    }
    void UpdateData(const Data::DataPolyLine& data)
    {
        this->WriteRecord(data);
        // Redrawing with the record's matrix keeps an earlier rotation; a record without an
        // appearance is drawn with a default matrix.
        const Matrix2D matrix = data.Appearance() ? data.Appearance()->Matrix() : Matrix2D();
        const auto appearance = Data::DataAppearance::From(data, matrix);
        this->ApplyAndLabel(*appearance);
        // The state is not set here, so the getters depend on this refresh to show the written
        // values.
        this->RefreshAnnotationWrapper();
    }

    // The vertices keep their count; they stay unrotated, the rotation
    // going into the appearance matrix.
    void OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle,
                     const Polygon2D&) override
    {
        // Relayout returns the unrotated vertices together with the matrix that turns them. Both
        // have to be used as a pair: the vertices go to state and dictionary, the rotation to the
        // appearance.
        const Relaid relaid = Relayout(Vertices(), base * transform);
        // Must come before From, which reads the vertices through the interface.
        _state.Update([&](PolyLineState& state) { state.vertices = relaid.vertices; });
        auto dict = this->Entries();
        WriteVertices(dict, relaid.vertices, false);
        const auto appearance =
            Data::DataAppearance::From(static_cast<const Markup::IDocumentPolyline&>(*this), relaid.rotation);
        this->ApplyAndLabel(*appearance);
    }
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentPolyline&>(*this));
    }

protected:
    template <class... Args>
    explicit PolyLineOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    // The back-end makes its objects.
    friend typename Base::Factory;

private:
    struct PolyLineState
    {
        QList<Point2D> vertices;
        bool showTotalLength = false;
        bool showSegmentLengths = true;
        Enumerations::LinePattern linePattern = Enumerations::LinePattern::None;
    };
    Types::Guarded<PolyLineState> _state;
};

// A closed shape whose only state of its own is the polygon. Edits change its style, while its
// vertices change through ModifyShape and OnTransform.
template <class Base>
class PolygonOf : public Base, public virtual Markup::IDocumentPolygon
{
public:
    using Line2D = Types::Geometry::Line2D;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Point2D = Types::Geometry::Point2D;
    using Polygon2D = Types::Geometry::Polygon2D;

    Polygon2D Shape() const override { return _shape.Copy(); }

    void CopyData() override
    {
        Base::CopyData();
        const auto dict = this->Entries();
        const pc_poly_entries entries = pc_read_poly(dict, true);
        std::vector<Point2D> points;
        for (const pc_point& p : entries.vertices)
            points.push_back(PointOf(p));
        // An annotation without vertices gives a polygon without points, which the hit tests below
        // refuse.
        _shape.Set(Polygon2D(std::move(points)));
    }

    // New vertices, drawn with the current appearance matrix.
    void ModifyShape(const Polygon2D& shape)
    {
        const Matrix2D matrix = AppearanceMatrix(*this);
        _shape.Set(shape);
        auto dict = this->Entries();
        WriteVertices(dict, QList<Point2D>(shape.Points().begin(), shape.Points().end()), true);
        const auto appearance =
            Data::DataAppearance::From(static_cast<const Markup::IDocumentPolygon&>(*this), matrix);
        this->ApplyAndLabel(*appearance);
    }
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPolygon>>
    CreateData(const IAnnotationEditArgs& args)
    {
        // Takes just the shape style from the arguments. Like the polyline's CreateChangeData it
        // writes nothing itself.
        const auto& typed = Base::template ArgsAs<EditArgs::PdfPolygonEditArgs>(args);
        const auto self = std::dynamic_pointer_cast<Markup::IDocumentPolygon>(this->shared_from_this());
        auto undo = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*self);
        auto data = std::make_shared<Data::DataPolygon>(self);
        data->SetDateModified(QDateTime::currentDateTime());
        Base::CreateShapeChangeData(*undo, typed, *data);
        return {undo, data};
    }
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        auto [undo, data] = CreateData(args);
        // Without a recorded old value the record is dropped, along with its new modification
        // date.
        if (undo->HasChanges())
            UpdateData(*data);
        return undo;
    }
    void UpdateData(const Data::DataPolygon& data)
    {
        this->WriteRecord(data);
        // Taken from the record, so the outline is redrawn with the turn it already had.
        const Matrix2D matrix = data.Appearance() ? data.Appearance()->Matrix() : Matrix2D();
        const auto appearance = Data::DataAppearance::From(data, matrix);
        this->ApplyAndLabel(*appearance);
        this->RefreshAnnotationWrapper();
    }
    void OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle,
                     const Polygon2D&) override
    {
        const Polygon2D shape = Shape();
        const Relaid relaid =
            Relayout(QList<Point2D>(shape.Points().begin(), shape.Points().end()), base * transform);
        // The shape is replaced before drawing, since From asks this object for its Shape.
        _shape.Set(Polygon2D(std::vector<Point2D>(relaid.vertices.begin(), relaid.vertices.end())));
        auto dict = this->Entries();
        WriteVertices(dict, relaid.vertices, true);
        const auto appearance =
            Data::DataAppearance::From(static_cast<const Markup::IDocumentPolygon&>(*this), relaid.rotation);
        this->ApplyAndLabel(*appearance);
    }
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentPolygon&>(*this));
    }

    using Base::HitTest;
    // An end point of the line inside the polygon.
    bool HitTest(const Line2D& pageLine) const override
    {
        // Works on one copy of the shape, so the count and both tests see the same points. For a
        // square from (0, 0) to (10, 10), a line from (5, 5) to (20, 5) can hit, but one from (-5,
        // 5) to (15, 5) crosses it with both ends outside and does not.
        const Polygon2D shape = Shape();
        if (shape.Count() < 3 || !Base::HitTest(pageLine))
            return false;
        return shape.Contains(pageLine.Point1()) || shape.Contains(pageLine.Point2());
    }
    bool HitTest(Point2D pagePoint) const override
    {
        const Polygon2D shape = Shape();
        // Fewer than three points enclose no area. The checks run from cheap to costly and stop at
        // the first that fails.
        return shape.Count() >= 3 && Annotations::AnnotationHitTests::HitTest(this->Bounds(), pagePoint) &&
               shape.Contains(pagePoint);
    }

protected:
    template <class... Args>
    explicit PolygonOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    // The back-end makes its objects.
    friend typename Base::Factory;

private:
    // Held in unrotated form, matching the vertices in the dictionary; whoever sets it must also
    // write those, or the next CopyData brings the old shape back.
    Types::Guarded<Polygon2D> _shape;
};

} // namespace Kestrova::Shared::Document::Portable
