#pragma once

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

namespace Kestrova::Shared::Document::Data {
class DataPolyLine;
class DataPolygon;
}

namespace Kestrova::Shared::Document::PdfTron {

// A kit Line. L stays unrotated; a rotation lives in the appearance matrix.
class PdfTronLine final : public PdfTronShapeBase, public virtual Markup::IDocumentLine
{
public:
    Types::Geometry::Line2D Line() const override;
    Types::Geometry::Enumerations::LineEndStyle StartStyle() const override;
    Types::Geometry::Enumerations::LineEndStyle EndStyle() const override;
    Enumerations::LinePattern LinePattern() const override;

    void CopyData() override;
    // New end points, drawn with the current appearance matrix.
    void ModifyLine(const Types::Geometry::Line2D& line);
    void ModifyLine(const Types::Geometry::Line2D& line, const Types::Geometry::Matrix2D& matrix);
    // Thickness changes count above 0.01. Only changes of the geometry
    // (thickness, dashes, end styles) move the bounds.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

    using PdfTronShapeBase::HitTest;
    // Inside the stroke's outline.
    bool HitTest(Types::Geometry::Point2D pagePoint) const override;
    // The viewport holds the start point.
    bool HitTest(const Elements::IDocumentViewport& viewport) const override;

private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;

    mutable std::mutex _lineMutex;
    Types::Geometry::Line2D _line;
    Types::Geometry::Enumerations::LineEndStyle _startStyle = Types::Geometry::Enumerations::LineEndStyle::None;
    Types::Geometry::Enumerations::LineEndStyle _endStyle = Types::Geometry::Enumerations::LineEndStyle::None;
    Enumerations::LinePattern _linePattern = Enumerations::LinePattern::None;
};

// A kit PolyLine.
class PdfTronPolyLine final : public PdfTronShapeBase, public virtual Markup::IDocumentPolyline
{
public:
    QList<Types::Geometry::Point2D> Vertices() const override;
    bool ShowTotalLength() const override;
    bool ShowSegmentLengths() const override;
    Enumerations::LinePattern LinePattern() const override;

    void CopyData() override;
    // The edited record and its undo.
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPolyLine>>
    CreateChangeData(const IAnnotationEditArgs& args);
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Data::DataPolyLine& data);
    // The vertices keep their count; they stay unrotated, the rotation
    // going into the appearance matrix.
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;

    mutable std::mutex _polyMutex;
    QList<Types::Geometry::Point2D> _vertices;
    bool _showTotalLength = false;
    bool _showSegmentLengths = true;
    Enumerations::LinePattern _linePattern = Enumerations::LinePattern::None;
};

// A kit Polygon.
class PdfTronPolygon final : public PdfTronShapeBase, public virtual Markup::IDocumentPolygon
{
public:
    Types::Geometry::Polygon2D Shape() const override;

    void CopyData() override;
    // New vertices, drawn with the current appearance matrix.
    void ModifyShape(const Types::Geometry::Polygon2D& shape);
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Data::DataPolygon>>
    CreateData(const IAnnotationEditArgs& args);
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Data::DataPolygon& data);
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<Data::DataAppearance> BuildAppearance() override;

    using PdfTronShapeBase::HitTest;
    // An end point of the line inside the polygon.
    bool HitTest(const Types::Geometry::Line2D& pageLine) const override;
    bool HitTest(Types::Geometry::Point2D pagePoint) const override;

private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;

    mutable std::mutex _polygonMutex;
    Types::Geometry::Polygon2D _shape;
};

} // namespace Kestrova::Shared::Document::PdfTron
