#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Controls {

// The rectangle of a drag on a resizable bitmap layer over the page,
// shared by the selecting, snapshot and rectangle-insert tools. Sizes are
// in overlay units (page units times the page's scale): a band narrower or
// lower than TwoStrokeThickness is cleared but not drawn. UI thread only.
class RubberBand
{
public:
    using Point2D = Shared::Types::Geometry::Point2D;
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    static constexpr double StrokeThickness = 1.0;
    static constexpr double TwoStrokeThickness = 2.0;
    static constexpr double StrokeThicknessBy2 = 0.5;

    // dash: in stroke widths, so each dash keeps its on-screen length at
    // every zoom; none draws a solid outline.
    RubberBand(ColorComponents fill, ColorComponents stroke, std::optional<QList<double>> dash);

    void Start(IShapeToolPage& page, Point2D start);
    // The band from the start to end (page units); true when drawn. extra
    // adds items drawn with the band (page units), only when it is drawn.
    bool Update(Point2D end,
                const std::function<void(QList<ElementPtr>&, const Rectangle2D&)>& extra = {});
    // Removes the layer; later calls do nothing.
    void Finish();

    bool IsActive() const { return _layer != nullptr; }
    Point2D StartPoint() const { return _start; }
    Point2D EndPoint() const { return _end; }
    // The page-space rectangle spanned by start and end.
    Rectangle2D PageBounds() const;
    const std::shared_ptr<IShapeBandLayer>& Layer() const { return _layer; }

private:
    ColorComponents _fill;
    ColorComponents _stroke;
    std::optional<QList<double>> _dash;
    std::shared_ptr<IShapeBandLayer> _layer;
    Point2D _start;
    Point2D _end;
};

} // namespace Kestrova::Controls
