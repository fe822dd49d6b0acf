#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>

#include <array>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// What a stroke was drawn as; the numbers are the analyser's.
enum class InkDrawingKind {
    Drawing = 0,
    Circle = 1,
    Ellipse = 2,
    Triangle = 3,
    IsoscelesTriangle = 4,
    EquilateralTriangle = 5,
    RightTriangle = 6,
    Quadrilateral = 7,
    Rectangle = 8,
    Square = 9,
    Diamond = 10,
    Trapezoid = 11,
    Parallelogram = 12,
    Pentagon = 13,
    Hexagon = 14,
};

QString ToString(InkDrawingKind kind);

// A recognised drawing: for polygons its corners in drawing order, for
// circles and ellipses points on the fitted curve; RotatedBounds are the
// corners of the fitted shape's oriented box, in order around it.
struct InkDrawing
{
    InkDrawingKind DrawingKind = InkDrawingKind::Drawing;
    std::vector<Types::Geometry::Point2D> Points;
    std::array<Types::Geometry::Point2D, 4> RotatedBounds{};
};

// Tells shapes from scribbles in one stroke. The stroke is resampled at
// even steps; a least-squares circle and ellipse are fitted and compared
// with the polygon its corners make, and the closer one decides. Polygons
// are classed by their angles and side ratios. Strokes that do not close,
// or that neither fits, are drawings.
class InkShapeRecognizer
{
public:
    static constexpr int ResampleCount = 96;

    static InkDrawing Recognize(const std::vector<Types::Geometry::Point2D>& stroke);
    // Whether the smart-ink preview takes the kind (the others stay ink).
    static bool IsAccepted(InkDrawingKind kind);
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
