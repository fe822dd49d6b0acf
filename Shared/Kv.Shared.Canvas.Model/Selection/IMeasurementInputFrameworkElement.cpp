/*
 * Turns a typed, unsigned angle into a signed turn that keeps the line on its side of the
 * horizontal.
 */
#include "Kv.Shared.Canvas.Model/Selection/IMeasurementInputFrameworkElement.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::Model::Selection {

double LineRotationForTypedAngle(double startX, double startY, double endX, double endY, double degree)
{
    const double current = std::atan2(endY - startY, endX - startX) * 180.0 / std::numbers::pi;
    // At 45 degrees, typing 60 gives 15; at -45 it gives -15.
    return current > 0 ? degree - current : std::abs(current) - degree;
}

} // namespace Kestrova::Shared::Canvas::Model::Selection
