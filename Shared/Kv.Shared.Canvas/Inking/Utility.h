#pragma once

#include "Kv.Shared.Canvas/Interop/KvGeometry.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Inking {

// The ink library's road for pen outlines: tolerances by pen size, and the
// smoothing of an ink outline (circles and their connectors) into lines and
// cubic Beziers.
class Utility
{
public:
    static constexpr float FlatteningTolerance = 0.0071910112f;
    static constexpr double MinNorventFlatteningTolerance = 0.04;
    static constexpr double MaxNorventFlatteningTolerance = 0.16;
    static constexpr double MinOutlineTolerance = 0.001;
    static constexpr double MaxOutlineTolerance = 0.4;
    static constexpr double MinSmoothError = 0.001;
    static constexpr double MaxSmoothError = 0.14;
    static constexpr double MinSharpness = 40.0;
    static constexpr double MaxSharpness = 50.0;

    using InterpolationFunction = std::function<double(double min, double max, double t)>;
    static double Lerp(double min, double max, double t) { return min + (max - min) * t; }
    static double LerpInverse(double min, double max, double t) { return max - (max - min) * t; }

    // s = the larger side of the pen; t = (s − 1) / maxStrokeWidth.
    static double CalculateTolerance(QSizeF penSize, double minToleranceValue, double maxToleranceValue,
                                     const InterpolationFunction& interpolate, int maxStrokeWidth = 64);
    static double CalculateSmoothTolerance(QSizeF penSize);
    static double CalculateSharpness(QSizeF penSize);
    static double CalculateOutlineTolerance(QSizeF penSize);
    static double CalculateInkTolerance(QSizeF penSize);

    // Writes a geometry into a library geometry: one path per figure, lines
    // and cubic Beziers with pressure 0.
    class CanvasGeometryPathReader
    {
    public:
        // Fails with "Invalid object" when the library gives no geometry.
        CanvasGeometryPathReader();

        void BeginFigure(QPointF startPoint);
        void AddLine(QPointF end);
        void AddCubicBezier(QPointF control1, QPointF control2, QPointF end);
        void EndFigure();
        void Stream(const QPainterPath& path);

        Interop::KvGeometry& Geometry() { return *_kvGeometry; }

    private:
        std::optional<Interop::KvGeometry> _kvGeometry;
        std::optional<Interop::KvPath> _kvPath;
        QPointF lastPoint;
    };

    // A round pen tip of penSize along centres as the library draws it (a
    // circle per sample, neighbours joined along their outer tangents),
    // repaired, outlined and smoothed by the library; none when there is no
    // tip or a library step fails (every geometry it made is destroyed
    // either way).
    static std::shared_ptr<Types::Geometry::PathGeometry2D> SmoothInk(const std::vector<QPointF>& centres,
                                                                     QSizeF penSize);
    // Closed polygons (a united pen outline) fitted with cubic Beziers by
    // the library for a pen of penSize; none when the library fails.
    static std::shared_ptr<Types::Geometry::PathGeometry2D> SmoothOutline(const QPainterPath& polygons, QSizeF penSize);
    // The library's result read back: one closed filled figure per path.
    static std::shared_ptr<Types::Geometry::PathGeometry2D> ReadGeometry(const Interop::KvGeometry& geometry);
};

} // namespace Kestrova::Shared::Canvas::Inking
