#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Geometry2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

// A vector path: figures in drawing order, read from and written to the
// path text (Abbreviation). The text holds figures and segments only: a
// path read back has FillRule EvenOdd and every figure filled.
class PathGeometry2D final : public Geometry2D<PathGeometry2D> {
public:
    using Figure = std::shared_ptr<PathFigure2D>;

    PathGeometry2D() = default;
    // Holds the figure itself, not a copy.
    explicit PathGeometry2D(Figure figure);
    // Reads the path text; malformed text ends the reading silently and
    // keeps what was read. A null text gives an empty path.
    explicit PathGeometry2D(const QString& abbreviated) : PathGeometry2D(QStringView(abbreviated)) {}
    explicit PathGeometry2D(QStringView abbreviated);

    Enumerations::FillRule2D FillRule() const { return _fillRule; }
    void SetFillRule(Enumerations::FillRule2D value) { _fillRule = value; }
    std::vector<Figure>& Figures() { return _figures; }
    const std::vector<Figure>& Figures() const { return _figures; }

    uint64_t LineCount() const;
    uint64_t ArcCount() const;
    uint64_t CubicBezierCount() const;
    uint64_t QuadraticBezierCount() const;
    // The path text, every number with two decimals.
    QString Abbreviation() const;

    std::shared_ptr<PathGeometry2D> Clone() const override;
    // Not supported for a path with arcs.
    std::shared_ptr<PathGeometry2D> Clone(const Matrix2D& matrix) const override;
    std::shared_ptr<PathGeometry2D> Reduce(double tolerance) const;

    // One open two-point figure per grid line strictly inside the bounds;
    // spacing > 0.
    void AddHorizontalLines(const Rectangle2D& bounds, double spacing);
    void AddVerticalLines(const Rectangle2D& bounds, double spacing);

private:
    Enumerations::FillRule2D _fillRule = Enumerations::FillRule2D::EvenOdd;
    std::vector<Figure> _figures;
};

} // namespace Kestrova::Shared::Types::Geometry
