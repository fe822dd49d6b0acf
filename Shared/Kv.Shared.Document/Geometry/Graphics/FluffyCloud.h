/*
 * Holds the settings of a cloud outline and offers the steps that turn them into paths. A cloud is
 * built with a factory or the setters, then adjusted, measured if Bounds is needed, and drawn. The
 * static members work from their arguments alone, so circles and bounds can be computed without a
 * cloud. No setter refreshes anything derived: Draw works from the current values each time, while
 * Bounds is stored.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QList>

#include <numbers>
#include <optional>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// The cloudy border of rectangles and polygons: scallops whose circles run
// along the shape's edges.
class FluffyCloud final : public IVectorGraphic
{
public:
    // Centre distance as a share of the circle's diameter, so values near 1 leave neighbours
    // barely overlapping.
    static const Types::Numerics::ProportionF DefaultOverlap;
    // In radians; with 0 the tails shrink to nothing, as both their ends fall on the crossing.
    static constexpr Types::Numerics::Angle DefaultOvershoot{std::numbers::pi / 8};

    FluffyCloud();

    // Treats the rectangle as the outer limit and insets the shape by the radius and half the
    // thickness. Neither factory sets colours, matrix or bounds, so the caller does that.
    static FluffyCloud CreateFromBounds(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::UFloat radius,
                                        Types::Numerics::UFloat strokeThickness);
    // Uses the polygon as the line on which the circles are centred, so the cloud reaches beyond
    // it by the radius and half the thickness.
    static FluffyCloud CreateFromShape(const Types::Geometry::Polygon2D& shape, Types::Numerics::UFloat radius,
                                       Types::Numerics::UFloat strokeThickness,
                                       std::optional<QList<double>> dashedPattern);
    // Five times the thickness, so scallops grow with the line: 2 gives 10, and 0 gives a radius
    // for which no circles are placed.
    static Types::Numerics::UFloat ComputeRadius(Types::Numerics::UFloat strokeThickness);
    // The squares of side 2·radius + strokeThickness on every vertex, united.
    static Types::Geometry::Rectangle2D ComputeBounds(const Types::Geometry::Polygon2D& shape,
                                                      Types::Numerics::UFloat radius,
                                                      Types::Numerics::UFloat strokeThickness);

    // Circles along the closed outline, the first on the last vertex.
    static QList<Types::Geometry::Circle2D> CreateCircles(const QList<Types::Geometry::Point2D>& points,
                                                          Types::Numerics::UFloat radius,
                                                          Types::Numerics::ProportionF overlap, bool isStretched);
    // As above, turned so that the first crossing of each pair lies
    // outside; none for fewer than 3 circles or when the first two miss.
    static std::optional<QList<Types::Geometry::Circle2D>> CreateCircles(const Types::Geometry::Polygon2D& polygon,
                                                                         Types::Numerics::UFloat radius,
                                                                         Types::Numerics::ProportionF overlap,
                                                                         bool isStretched);
    // From pointB towards pointA, never stretched.
    static QList<Types::Geometry::Circle2D> CreateLineCircles(Types::Geometry::Point2D pointA,
                                                              Types::Geometry::Point2D pointB,
                                                              Types::Numerics::UFloat radius,
                                                              Types::Numerics::ProportionF overlap);

    // Needs to run again after a change to the shape, radius or thickness, as their setters leave
    // Bounds alone. The result is in shape coordinates, without Matrix, and replaces one given to
    // SetBounds.
    void Measure() { _bounds = ComputeBounds(_shape, _radius, _strokeThickness); }

    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    void SetBounds(const Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }
    const Types::Geometry::Polygon2D& Shape() const { return _shape; }
    void SetShape(const Types::Geometry::Polygon2D& value) { _shape = value; }
    Types::Numerics::UFloat Radius() const { return _radius; }
    void SetRadius(Types::Numerics::UFloat value) { _radius = value; }
    Types::Numerics::ProportionF Overlap() const { return _overlap; }
    // Proportion 0 gives spacing 0, and then no circles are placed.
    void SetOverlap(Types::Numerics::ProportionF value) { _overlap = value; }
    Types::Numerics::Angle Overshoot() const { return _overshoot; }
    // Used by Draw alone; the open line has no tails.
    void SetOvershoot(Types::Numerics::Angle value) { _overshoot = value; }
    bool IsStretched() const { return _isStretched; }
    // When stretched, each edge is divided into equal steps so that its last gap matches the
    // others; DrawFluffyLine ignores this.
    void SetIsStretched(bool value) { _isStretched = value; }
    bool IsInverted() const { return _isInverted; }
    // When inverted, Draw takes the opposite crossing of each pair and reverses its arcs, while
    // DrawFluffyLine just reverses its arcs.
    void SetIsInverted(bool value) { _isInverted = value; }
    Types::Numerics::UFloat StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(Types::Numerics::UFloat value) { _strokeThickness = value; }
    Types::Color::ColorComponents StrokeColor() const { return _strokeColor; }
    void SetStrokeColor(Types::Color::ColorComponents value) { _strokeColor = value; }
    // The figure is filled only when the alpha is not 0.
    Types::Color::ColorComponents FillColor() const { return _fillColor; }
    void SetFillColor(Types::Color::ColorComponents value) { _fillColor = value; }
    const std::optional<QList<double>>& DashedPattern() const { return _dashedPattern; }
    void SetDashedPattern(std::optional<QList<double>> value) { _dashedPattern = std::move(value); }

    // One path with the closed cloud figure (no figure when no circles).
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    // An open cloudy line over the first two vertices, for a preview glyph.
    QList<std::shared_ptr<Elements::IVectorElement2D>> DrawFluffyLine(double translateX, double translateY) const;

private:
    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
    Types::Geometry::Polygon2D _shape;
    Types::Numerics::UFloat _radius;
    // Has no initialiser here; the constructor sets DefaultOverlap.
    Types::Numerics::ProportionF _overlap;
    Types::Numerics::Angle _overshoot = DefaultOvershoot;
    bool _isStretched = false;
    bool _isInverted = false;
    Types::Numerics::UFloat _strokeThickness;
    Types::Color::ColorComponents _strokeColor;
    Types::Color::ColorComponents _fillColor;
    std::optional<QList<double>> _dashedPattern;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
