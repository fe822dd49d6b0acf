#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>

namespace Kestrova::Controls {

// The line preview of a multi-line tool's vertices plus an optional hover
// point: the figure as a stroked path and the line pattern's marks along
// it. The hover point is drawn but never kept.
class PolygonPolylinePreviewManager
{
public:
    using Point2D = Shared::Types::Geometry::Point2D;
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    // Of the preview path's joins, as its pen draws them.
    static constexpr double MiterLimit = 10.0;

    PolygonPolylinePreviewManager(Point2D startPoint, std::optional<QList<double>> dashedPattern,
                                  Shared::Document::Enumerations::LinePattern linePattern);

    void AddPoint(Point2D point);
    Shared::Types::Geometry::PathFigure2D& Figure() { return *_figure; }

    std::pair<QList<ElementPtr>, Rectangle2D> GetDrawables(std::optional<Point2D> previewPoint, float strokeWidth,
                                                           Shared::Types::Color::ColorComponents strokeColor,
                                                           Shared::Types::Color::ColorComponents fillColor);

private:
    std::shared_ptr<Shared::Types::Geometry::PathFigure2D> _figure;
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> _geometry;
    std::optional<QList<double>> _dashedPattern;
    Shared::Document::Enumerations::LinePattern _linePattern;
};

} // namespace Kestrova::Controls
