/*
 * Gives the page templates a common set of small inline helpers and constants. A template converts
 * its lengths to points when built and takes its flip from FlipMatrix; its Draw then obtains an
 * empty path from StrokedPath and appends figures to that path's data.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <cmath>
#include <memory>

// What the page templates share: points from lengths, the flip that lets
// them draw downward from the top edge, and their stroked paths.
namespace Kestrova::Shared::Document::Geometry::Graphics::PaperTemplate {

// 0.2 mm and 0.5 mm in points.
inline constexpr float ThinRule = 0.56692916f;
inline constexpr float ThickRule = 1.4173229f;
inline constexpr Types::Color::ColorComponents RuleBlue{0xFFADD8E6u};
inline constexpr Types::Color::ColorComponents Grey{0xFFCACBCEu};

// One inch, 25.4 mm, comes out as 72, and 0.2 mm as about 0.567, which is ThinRule.
inline double Points(Types::Numerics::Length length)
{
    return length.AsMeters() / Types::Numerics::Length::MetersPerPostScriptPoint;
}

inline double Millimetres(double millimetres) { return Points(Types::Numerics::Length::FromMillimeters(millimetres)); }

// A loop advancing by this step ends.
inline bool IsStep(double step) { return step > 0 && std::isfinite(step); }

// Maps y to MinY + MaxY - y and leaves x alone: in an area from 0 to 800, a line drawn at 50 lands
// at 750.
inline Types::Geometry::Matrix2D FlipMatrix(const Types::Geometry::Rectangle2D& bounds)
{
    const Types::Geometry::Point2D center((bounds.MinX() + bounds.MaxX()) / 2, (bounds.MinY() + bounds.MaxY()) / 2);
    return Types::Geometry::Matrix2D::CreateScale(1, -1, center);
}

inline std::shared_ptr<Elements::Path2D> StrokedPath(Types::Color::ColorComponents stroke, float thickness,
                                                     const Types::Geometry::Matrix2D& transform)
{
    auto path = std::make_shared<Elements::Path2D>();
    path->SetStroke(stroke);
    path->SetStrokeThickness(Types::Numerics::UFloat(thickness));
    path->SetTransform(transform);
    // The geometry has to be attached before drawing starts, since AddLine and the templates
    // append straight into Data().
    path->SetData(std::make_shared<Types::Geometry::PathGeometry2D>());
    return path;
}

inline void AddLine(Elements::Path2D& path, double x1, double y1, double x2, double y2)
{
    path.Data()->Figures().push_back(
        Types::Geometry::PathFigure2D::CreateLine(Types::Geometry::Line2D(x1, y1, x2, y2)));
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics::PaperTemplate
