#pragma once

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QImage>
#include <QPainter>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// A layer whose final content can be burnt into its page's tiles, so the
// result shows before the page renders again.
class IVisualLayer
{
public:
    virtual ~IVisualLayer() = default;

    // Page space, y up.
    virtual Types::Geometry::Rectangle2D Bounds() const = 0;
    // Has the page draw this layer into every tile that overlaps Bounds.
    virtual void Merge() = 0;
    // Draws onto one tile: ds paints the tile's new image (row 0 is the
    // tile's top edge), background is its previous image or null,
    // targetBounds its page-space rectangle, targetScale its pixels per
    // page unit.
    virtual void DrawToPage(QPainter& ds, const QImage* background, const Types::Geometry::Rectangle2D& targetBounds,
                            double targetScale) = 0;
    // Removes the layer for good; a second call does nothing.
    virtual void Finish() = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
