/*
 * Describes one annotation line by its settings and produces its elements through Draw. A caller
 * sets the line, styles, pattern, colors and optional label, then draws; Draw combines
 * CreateStartEndPath, CreateLinePath and CreateLabel in that order, and the first of them changes
 * the stored line for the others. The static functions work on geometry passed in, so other code
 * can build the same shapes, patterned bodies or path text without an instance. Create wraps the
 * setup and the drawing in one call.
 */
#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Document::Geometry::Elements {
// Forward declarations suffice because the header handles these types only through shared
// pointers.
class Path2D;
class Text2D;
}

namespace Kestrova::Shared::Document::Geometry::Graphics {

// One straight annotation line as drawable elements: the end shapes, the
// body (plain or patterned), measurement butts and a label along the line.
class LineArrow final : public IVectorGraphic
{
public:
    using Figure = std::shared_ptr<Types::Geometry::PathFigure2D>;
    using Figures = std::vector<Figure>;
    using LineEndStyle = Types::Geometry::Enumerations::LineEndStyle;
    // One pattern placement: the line, the previous and the current
    // placement point, the radius, and whether only the shape is wanted.
    using GetPathFigureDelegate = std::function<Figures(const Types::Geometry::Line2D& targetLine,
                                                        Types::Geometry::Point2D point1, Types::Geometry::Point2D point2,
                                                        double radius, bool isCreateShapeOnly)>;

    struct DistributedFigures
    {
        Figures figures;
        Types::Geometry::Point2D lastPoint;
        int count = 0;
    };

    LineArrow() = default;

    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    // Kept exactly as given: Draw neither reads nor updates the bounds, so they must be set
    // separately from the line.
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    // Draw does not apply the matrix to its elements; readers get it through Matrix.
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }

    // Draw writes the line shortened for its end shapes back here.
    const Types::Geometry::Line2D& Line() const { return _line; }
    // Call this again before another Draw when end styles are set, or the shapes start from the
    // already shortened line.
    void SetLine(const Types::Geometry::Line2D& value) { _line = value; }
    LineEndStyle StartStyle() const { return _startStyle; }
    void SetStartStyle(LineEndStyle value) { _startStyle = value; }
    LineEndStyle EndStyle() const { return _endStyle; }
    void SetEndStyle(LineEndStyle value) { _endStyle = value; }
    Enumerations::LinePattern LinePattern() const { return _linePattern; }
    void SetLinePattern(Enumerations::LinePattern value) { _linePattern = value; }
    const std::optional<QList<double>>& DashedPattern() const { return _dashedPattern; }
    // Applies to body figures and measurement butts; the end shapes get an empty pattern instead.
    void SetDashedPattern(std::optional<QList<double>> value) { _dashedPattern = std::move(value); }
    Types::Numerics::UFloat Thickness() const { return _thickness; }
    // Also scales the end shapes, butts and label offset, not just the stroke.
    void SetThickness(Types::Numerics::UFloat value) { _thickness = value; }
    Types::Color::ColorComponents StrokeColor() const { return _strokeColor; }
    // Outlines the end shapes and body, and also fills body figures that are marked as filled.
    void SetStrokeColor(Types::Color::ColorComponents value) { _strokeColor = value; }
    Types::Color::ColorComponents FillColor() const { return _fillColor; }
    // Affects the end shape path alone; body figures do not take it.
    void SetFillColor(Types::Color::ColorComponents value) { _fillColor = value; }
    const QString& LabelText() const { return _labelText; }
    // An empty text means no label element is produced.
    void SetLabelText(const QString& value) { _labelText = value; }
    Types::Color::ColorComponents LabelColor() const { return _labelColor; }
    void SetLabelColor(Types::Color::ColorComponents value) { _labelColor = value; }
    Types::Numerics::UFloat LabelSize() const { return _labelSize; }
    // Serves as both font size and line height.
    void SetLabelSize(Types::Numerics::UFloat value) { _labelSize = value; }
    const QString& LabelFontFamily() const { return _labelFontFamily; }
    void SetLabelFontFamily(const QString& value) { _labelFontFamily = value; }
    // The label reads left to right under this rotation.
    Types::Numerics::Angle TargetRotation() const { return _targetRotation; }
    // Decides which end the text starts from; it does not itself turn the label.
    void SetTargetRotation(Types::Numerics::Angle value) { _targetRotation = value; }
    bool IncludeMeasurementButts() const { return _includeMeasurementButts; }
    // Bars go at both ends of the line that the body step returns, after any shortening for end
    // shapes.
    void SetIncludeMeasurementButts(bool value) { _includeMeasurementButts = value; }

    // End-shape path (when any end style), body paths, label; shortens Line.
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

    // Returns one path, not the full drawing: the end shape path if either style is set, else the
    // first body path. No label or measurement butts are configured.
    static std::shared_ptr<Elements::Path2D> Create(const Types::Geometry::Line2D& line, LineEndStyle startStyle,
                                                    LineEndStyle endStyle, Enumerations::LinePattern linePattern,
                                                    std::optional<QList<double>> dashedLine,
                                                    Types::Numerics::UFloat thickness,
                                                    Types::Color::ColorComponents stroke,
                                                    Types::Color::ColorComponents fill);

    // Overwrites the stored line despite being const, so call it once per set line and before the
    // two below.
    std::shared_ptr<Elements::Path2D> CreateStartEndPath() const;
    QList<std::shared_ptr<Elements::Path2D>> CreateLinePath() const;
    std::shared_ptr<Elements::Text2D> CreateLabel() const;

    // Appends the shape for the start and returns the line the next step must use. Chain it before
    // ApplyEndStyle so the second shape is sized on what is left. LineEndStyle::None adds nothing
    // and returns the line as is.
    static Types::Geometry::Line2D ApplyStartStyle(Types::Geometry::PathGeometry2D& geometry,
                                                   const Types::Geometry::Line2D& line, LineEndStyle startStyle,
                                                   Types::Numerics::UFloat thickness);
    // Throws ArgumentOutOfRangeException for a style it does not know, without touching the
    // geometry.
    static Types::Geometry::Line2D ApplyEndStyle(Types::Geometry::PathGeometry2D& geometry,
                                                 const Types::Geometry::Line2D& line, LineEndStyle endStyle,
                                                 Types::Numerics::UFloat thickness);
    // Sizes the arrow wings, the square's side and the measurement butts, so short lines get
    // smaller shapes.
    static Types::Numerics::UFloat ComputeMajorLength(const Types::Geometry::Line2D& line,
                                                      Types::Numerics::UFloat thickness);
    // Derived from the major length, so it shrinks on short lines but never drops below two
    // thicknesses.
    static Types::Numerics::UFloat ComputeMinorLength(const Types::Geometry::Line2D& line,
                                                      Types::Numerics::UFloat thickness);

    // The tip at the line's end, wings turned by ±angle from the point
    // arrowLength before it.
    static Figure CreateOpenArrow(const Types::Geometry::Line2D& line, Types::Numerics::UFloat arrowLength,
                                  Types::Numerics::Angle angle);
    // adjustedLine keeps the direction of line whichever end is styled; only the reversed form
    // moves its end.
    static Figure CreateOpenArrow(const Types::Geometry::Line2D& line, bool atStart, Types::Numerics::UFloat thickness,
                                  bool isReversed, Types::Geometry::Line2D& adjustedLine);
    // Filled triangle. Both forms shorten the line: to the base for the normal form, to the tip
    // for the reversed one.
    static Figure CreateClosedArrow(const Types::Geometry::Line2D& line, bool atStart,
                                    Types::Numerics::UFloat thickness, bool isReversed,
                                    Types::Geometry::Line2D& adjustedLine);
    // Side equals the major length, and the line loses that much.
    static Figure CreateSquare(const Types::Geometry::Line2D& line, bool atStart, Types::Numerics::UFloat thickness,
                               Types::Geometry::Line2D& adjustedLine);
    // Side equals the minor length; the line loses that plus two thicknesses.
    static Figure CreateDiamond(const Types::Geometry::Line2D& line, bool atStart, Types::Numerics::UFloat thickness,
                                Types::Geometry::Line2D& adjustedLine);
    // Diameter equals the minor length. isFilled is the caller's choice; the Circle line end
    // passes false.
    static Figure CreateCircle(const Types::Geometry::Line2D& line, bool atStart, Types::Numerics::UFloat thickness,
                               Types::Geometry::Line2D& adjustedLine, bool isFilled);
    // Butt and slash take no room from the line, so they have no adjustedLine.
    static Figure CreateButt(const Types::Geometry::Line2D& line, bool atStart, Types::Numerics::UFloat thickness);
    static Figure CreateSlash(const Types::Geometry::Line2D& line, bool atStart, Types::Numerics::UFloat thickness);
    // Longer than a plain butt on long lines: thickness 2 on 100 gives 18 against 12.
    static Figure CreateMeasurementButt(const Types::Geometry::Line2D& line, bool atStart,
                                        Types::Numerics::UFloat thickness);
    static Figures CreateLine(const Types::Geometry::Line2D& line);
    // Call it after the end styles, with the line they returned.
    static void ApplyMainLine(Types::Geometry::PathGeometry2D& geometry, const Types::Geometry::Line2D& line);
    // Four separate edges, so each edge's dashes start at a corner.
    static std::shared_ptr<Types::Geometry::PathGeometry2D> CreateRectangle(const Types::Geometry::Rectangle2D& bound);
    // Path text of a line-end preview.
    static QString VectorGeometryString(Types::Numerics::UFloat length, Types::Numerics::UFloat thickness,
                                        LineEndStyle style, bool applyToStart);

    // Patterned bodies.
    static Types::Geometry::Line2D ApplyCustomLineStyle(Types::Geometry::PathGeometry2D& geometry,
                                                        const Types::Geometry::Line2D& line,
                                                        Enumerations::LinePattern style,
                                                        Types::Numerics::UFloat thickness);
    static Types::Geometry::PathGeometry2D& ApplyCustomLineStyle(
        Types::Geometry::PathGeometry2D& geometry, const QList<Types::Geometry::Point2D>& polylinesPoint,
        Enumerations::LinePattern style, Types::Numerics::UFloat thickness);
    static DistributedFigures CreateEvenlyDistributedFigureAlongLine(const Types::Geometry::Line2D& line, double radius,
                                                                     double distanceBetweenPoints,
                                                                     const GetPathFigureDelegate& getPathFigure);
    static Figures CreateLineCustomFigures(const Types::Geometry::Line2D& line, Types::Numerics::UFloat thickness,
                                           bool isExcludeMainLine, const GetPathFigureDelegate& getPathFigure);
    static Figures CreatePolylineCustomFigures(const QList<Types::Geometry::Point2D>& polylinePoints,
                                               Types::Numerics::UFloat thickness, bool isExcludeMainLine,
                                               const GetPathFigureDelegate& getPathFigure);
    static QList<std::shared_ptr<Elements::Path2D>> CreateCustomPolyline(
        const QList<Types::Geometry::Point2D>& polylinePoints, Enumerations::LinePattern linePattern,
        std::optional<QList<double>> dashedLine, Types::Numerics::UFloat thickness,
        Types::Color::ColorComponents stroke);
    // Path text of a pattern sample.
    static QString VectorGeometryString(Types::Numerics::UFloat length, Types::Numerics::UFloat thickness,
                                        Enumerations::LinePattern style);

private:
    // Splits the geometry into one path per figure, since filled and stroked figures need
    // different settings.
    static QList<std::shared_ptr<Elements::Path2D>> ToBodyPaths(const Types::Geometry::PathGeometry2D& geometry,
                                                                const std::optional<QList<double>>& dashedPattern,
                                                                Types::Numerics::UFloat thickness,
                                                                Types::Color::ColorComponents stroke);

    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
    // Drawing is not idempotent: each Draw shortens the line again.
    mutable Types::Geometry::Line2D _line;
    // With None at both ends Draw emits no end shape path and leaves the line untouched.
    LineEndStyle _startStyle = LineEndStyle::None;
    LineEndStyle _endStyle = LineEndStyle::None;
    Enumerations::LinePattern _linePattern = Enumerations::LinePattern::None;
    std::optional<QList<double>> _dashedPattern;
    Types::Numerics::UFloat _thickness{1.0f};
    Types::Color::ColorComponents _strokeColor;
    Types::Color::ColorComponents _fillColor;
    QString _labelText;
    Types::Color::ColorComponents _labelColor;
    Types::Numerics::UFloat _labelSize;
    QString _labelFontFamily;
    Types::Numerics::Angle _targetRotation;
    bool _includeMeasurementButts = false;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
