/*
 * Declares the polyline record, which adds vertices, two label switches and a line pattern to the
 * common shape data. CreateNew generates the appearance and label text from these values, whereas
 * the setters store a value and nothing more. After a setter call, an appearance built earlier
 * therefore still shows the old state until a new one is set.
 */
#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Markup {
// A forward declaration is enough, as the header only passes this type by shared_ptr.
class IDocumentPolyline;
}

namespace Kestrova::Shared::Document::Data {

// The record of an open polyline; measured, it shows its total length or
// the length of each segment.
class DataPolyLine final : public DataShapeBase
{
public:
    // Leaves no vertices, both label switches off and no line pattern; CreateNew starts from this
    // state.
    DataPolyLine() = default;
    explicit DataPolyLine(const std::shared_ptr<Markup::IDocumentPolyline>& polyLine, bool populateElements = false);
    // The vertex list is a QList, so a memberwise copy gives each record its own value and a
    // change to one leaves the other alone.
    DataPolyLine(const DataPolyLine&) = default;

    // A new polyline; Contents holds its label only when it has exactly
    // one. Bounds are the appearance's.
    static std::shared_ptr<DataPolyLine> CreateNew(std::shared_ptr<IPage> page, QList<Types::Geometry::Point2D> vertices,
                                                   Types::Numerics::UFloat strokeThickness,
                                                   Types::Color::ColorComponents strokeColor,
                                                   Types::Color::ColorComponents fillColor,
                                                   std::optional<DataMeasure> measure, bool showTotalLength,
                                                   bool showSegmentLengths, QList<double> dashedPattern,
                                                   Enumerations::LinePattern linePattern);

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::PolyLine; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataPolyLine>(*this); }

    // In drawing order, page space.
    const QList<Types::Geometry::Point2D>& Vertices() const { return _vertices; }
    // Replaces the whole list; the order of the points decides which segments are drawn.
    void SetVertices(QList<Types::Geometry::Point2D> value) { _vertices = std::move(value); }
    bool ShowTotalLength() const { return _showTotalLength; }
    void SetShowTotalLength(bool value) { _showTotalLength = value; }
    // Independent of ShowTotalLength: both may be on.
    bool ShowSegmentLengths() const { return _showSegmentLengths; }
    void SetShowSegmentLengths(bool value) { _showSegmentLengths = value; }
    Enumerations::LinePattern LinePattern() const { return _linePattern; }
    void SetLinePattern(Enumerations::LinePattern value) { _linePattern = value; }

private:
    QList<Types::Geometry::Point2D> _vertices;
    bool _showTotalLength = false;
    bool _showSegmentLengths = false;
    Enumerations::LinePattern _linePattern = Enumerations::LinePattern::None;
};

} // namespace Kestrova::Shared::Document::Data
