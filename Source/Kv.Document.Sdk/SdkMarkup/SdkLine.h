#pragma once

#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

namespace Kestrova::Shared::Document::Data {
class DataPolyLine;
class DataPolygon;
}

namespace Kestrova::Sdk {

// An engine Line. L stays unrotated; a rotation lives in the appearance matrix.
class SdkLine final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentLine
{
public:
    Shared::Types::Geometry::Line2D Line() const override;
    Shared::Types::Geometry::Enumerations::LineEndStyle StartStyle() const override;
    Shared::Types::Geometry::Enumerations::LineEndStyle EndStyle() const override;
    Shared::Document::Enumerations::LinePattern LinePattern() const override;

    void CopyData() override;
    // New end points, drawn with the current appearance matrix.
    void ModifyLine(const Shared::Types::Geometry::Line2D& line);
    void ModifyLine(const Shared::Types::Geometry::Line2D& line, const Shared::Types::Geometry::Matrix2D& matrix);
    // Thickness changes count above 0.01. Only changes of the geometry
    // (thickness, dashes, end styles) move the bounds.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

    using SdkShapeBase::HitTest;
    // Inside the stroke's outline.
    bool HitTest(Shared::Types::Geometry::Point2D pagePoint) const override;
    // The viewport holds the start point.
    bool HitTest(const Shared::Document::Elements::IDocumentViewport& viewport) const override;

private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;

    mutable std::mutex _lineMutex;
    Shared::Types::Geometry::Line2D _line;
    Shared::Types::Geometry::Enumerations::LineEndStyle _startStyle = Shared::Types::Geometry::Enumerations::LineEndStyle::None;
    Shared::Types::Geometry::Enumerations::LineEndStyle _endStyle = Shared::Types::Geometry::Enumerations::LineEndStyle::None;
    Shared::Document::Enumerations::LinePattern _linePattern = Shared::Document::Enumerations::LinePattern::None;
};

// An engine PolyLine.
class SdkPolyLine final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentPolyline
{
public:
    QList<Shared::Types::Geometry::Point2D> Vertices() const override;
    bool ShowTotalLength() const override;
    bool ShowSegmentLengths() const override;
    Shared::Document::Enumerations::LinePattern LinePattern() const override;

    void CopyData() override;
    // The edited record and its undo.
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Shared::Document::Data::DataPolyLine>>
    CreateChangeData(const IAnnotationEditArgs& args);
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Shared::Document::Data::DataPolyLine& data);
    // The vertices keep their count; they stay unrotated, the rotation
    // going into the appearance matrix.
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;

    mutable std::mutex _polyMutex;
    QList<Shared::Types::Geometry::Point2D> _vertices;
    bool _showTotalLength = false;
    bool _showSegmentLengths = true;
    Shared::Document::Enumerations::LinePattern _linePattern = Shared::Document::Enumerations::LinePattern::None;
};

// An engine Polygon.
class SdkPolygon final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentPolygon
{
public:
    Shared::Types::Geometry::Polygon2D Shape() const override;

    void CopyData() override;
    // New vertices, drawn with the current appearance matrix.
    void ModifyShape(const Shared::Types::Geometry::Polygon2D& shape);
    std::pair<std::shared_ptr<IAnnotationEditArgs>, std::shared_ptr<Shared::Document::Data::DataPolygon>>
    CreateData(const IAnnotationEditArgs& args);
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override;
    void UpdateData(const Shared::Document::Data::DataPolygon& data);
    void OnTransform(const Shared::Types::Geometry::Matrix2D& base, const Shared::Types::Geometry::Matrix2D& transform,
                     Shared::Types::Numerics::Angle angle, const Shared::Types::Geometry::Polygon2D& box) override;
    std::shared_ptr<DataAppearance> BuildAppearance() override;

    using SdkShapeBase::HitTest;
    // An end point of the line inside the polygon.
    bool HitTest(const Shared::Types::Geometry::Line2D& pageLine) const override;
    bool HitTest(Shared::Types::Geometry::Point2D pagePoint) const override;

private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;

    mutable std::mutex _polygonMutex;
    Shared::Types::Geometry::Polygon2D _shape;
};

} // namespace Kestrova::Sdk
