#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

class IVisualLayer;

// A rectangle's sides as plain numbers (0 unless valid).
inline double WidthOf(const Types::Geometry::Rectangle2D& r)
{
    return static_cast<double>(r.Width());
}
inline double HeightOf(const Types::Geometry::Rectangle2D& r)
{
    return static_cast<double>(r.Height());
}

// Saves a painter's state and puts it back on every way out.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter& painter) : _painter(painter) { _painter.save(); }
    ~PainterStateGuard() { _painter.restore(); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter& _painter;
};

class VisualLayerHelper
{
public:
    // The source itself at full opacity without inversion; otherwise a copy
    // whose colour channels become 1 − c (invert) and whose alpha is
    // multiplied by opacity.
    static QImage CreateOpacityEffect(const QImage& source, Types::Numerics::ProportionF opacity, bool invert = false);
    // A target of width × height (device-independent units) on device. When
    // a side in pixels exceeds 0.99 of the device's largest bitmap, the
    // pixels are reduced in proportion (one Information entry) and the
    // target keeps its size in units at a lower dpi.
    static std::shared_ptr<CanvasRenderTarget>
    CreateCanvasRenderTarget(const CanvasDevice& device, float width, float height, float dpi);
    // Draws layer into every tile of page that overlaps its bounds and has
    // the tiles show the result.
    static void MergeIntoPage(DocumentViewerPage& page, const std::shared_ptr<IVisualLayer>& layer);
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
