#pragma once

#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Markup {
class IDocumentLine;
}

namespace Kestrova::Shared::Document::Data {

// The record of a straight line with end styles; a measured line is a
// distance measurement.
class DataLine final : public DataShapeBase
{
public:
    DataLine() = default;
    // The dash list is never absent: a live line without one gets an empty list.
    explicit DataLine(const std::shared_ptr<Markup::IDocumentLine>& line, bool populateElements = false);
    DataLine(const DataLine&) = default;

    // A new line; with a measure its length label is in the appearance and
    // in Contents. Bounds are the appearance's. A missing dash list fails:
    // an empty one draws a solid line.
    static std::shared_ptr<DataLine> CreateNew(std::shared_ptr<IPage> page, const Types::Geometry::Line2D& line,
                                               Types::Geometry::Enumerations::LineEndStyle startStyle,
                                               Types::Geometry::Enumerations::LineEndStyle endStyle,
                                               Enumerations::LinePattern linePattern,
                                               std::optional<QList<double>> dashedPattern,
                                               Types::Numerics::UFloat strokeThickness,
                                               Types::Color::ColorComponents strokeColor,
                                               Types::Color::ColorComponents fillColor, std::optional<DataMeasure> measure);

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Line; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataLine>(*this); }

    const Types::Geometry::Line2D& Line() const { return _line; }
    void SetLine(const Types::Geometry::Line2D& value) { _line = value; }
    Types::Geometry::Enumerations::LineEndStyle StartStyle() const { return _startStyle; }
    void SetStartStyle(Types::Geometry::Enumerations::LineEndStyle value) { _startStyle = value; }
    Types::Geometry::Enumerations::LineEndStyle EndStyle() const { return _endStyle; }
    void SetEndStyle(Types::Geometry::Enumerations::LineEndStyle value) { _endStyle = value; }
    Enumerations::LinePattern LinePattern() const { return _linePattern; }
    void SetLinePattern(Enumerations::LinePattern value) { _linePattern = value; }

private:
    Types::Geometry::Line2D _line;
    Types::Geometry::Enumerations::LineEndStyle _startStyle = Types::Geometry::Enumerations::LineEndStyle::None;
    Types::Geometry::Enumerations::LineEndStyle _endStyle = Types::Geometry::Enumerations::LineEndStyle::None;
    Enumerations::LinePattern _linePattern = Enumerations::LinePattern::None;
};

} // namespace Kestrova::Shared::Document::Data
