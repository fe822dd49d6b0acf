// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayer.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

using Diagnostics::Logging::Logger;

QImage VisualLayerHelper::CreateOpacityEffect(const QImage& source, Types::Numerics::ProportionF opacity, bool invert)
{
    if (opacity.Value() >= 1.0F && !invert)
        return source;
    if (source.isNull())
        return source;
    QImage result = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.detach();
    const float o = opacity.Value();
    // Premultiplied: straight c' = d·c + k with alpha·o becomes
    // d·C·o + k·A·o, C and A being the stored channels.
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            const auto channel = [&](int c) {
                const float value = invert ? static_cast<float>(a - c) * o : static_cast<float>(c) * o;
                return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
            };
            const int na = std::clamp(static_cast<int>(std::lround(static_cast<float>(a) * o)), 0, 255);
            line[x] = qRgba(std::min(channel(qRed(p)), na), std::min(channel(qGreen(p)), na),
                            std::min(channel(qBlue(p)), na), na);
        }
    }
    return result;
}

std::shared_ptr<CanvasRenderTarget> VisualLayerHelper::CreateCanvasRenderTarget(const CanvasDevice& device, float width,
                                                                               float height, float dpi)
{
    const double max = 0.99 * static_cast<double>(device.MaximumBitmapSizeInPixels());
    // Compared in pixels: at a dpi above 96 the sides as given would let a
    // bitmap past the limit.
    const double pixelRatio = std::isfinite(dpi) && dpi > 0 ? dpi / CanvasRenderTarget::DefaultDpi : 1.0;
    const double w = static_cast<double>(width) * pixelRatio;
    const double h = static_cast<double>(height) * pixelRatio;
    if (w > max || h > max) {
        const double ratio = w > h ? max / w : max / h;
        Logger::AsInformation(QStringLiteral("CanvasRenderTarget width or height is greater than MaximumBitmapSizeInPixels"))
            .WithProperty(QStringLiteral("width"), static_cast<double>(width))
            .WithProperty(QStringLiteral("height"), static_cast<double>(height))
            .Write();
        // The owner keeps drawing in the units it asked for; the bitmap
        // holds fewer pixels per unit.
        const float shrunkDpi = static_cast<float>(pixelRatio * ratio * CanvasRenderTarget::DefaultDpi);
        return std::make_shared<CanvasRenderTarget>(width, height, shrunkDpi);
    }
    return std::make_shared<CanvasRenderTarget>(width, height, dpi);
}

void VisualLayerHelper::MergeIntoPage(DocumentViewerPage& page, const std::shared_ptr<IVisualLayer>& layer)
{
    page.MergeVisualLayer(layer);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
