/*
 * Paints the saturation and value plane for one hue: saturation grows from left to right, value
 * falls from top to bottom. SetHue requests a repaint, paint asks Plane for the image, and Plane
 * calls RenderPlane only when the pixel size or the wrapped hue differs from the cached one.
 * RenderPlane spreads the rows over threads and waits for them, so the image is complete on
 * return.
 */
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValueControl.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Kestrova::Controls {

namespace {

constexpr int kPlaneRowsPerBlock = 32;

} // namespace

SaturationValueControl::SaturationValueControl(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void SaturationValueControl::SetHue(double value)
{
    // NaN never equals itself, so without the second test a repeated NaN would request a repaint
    // each time.
    if (_hue == value || (std::isnan(_hue) && std::isnan(value)))
        return;
    _hue = value;
    Q_EMIT hueChanged();
    update();
}

double SaturationValueControl::WrapHue(double hue)
{
    if (!std::isfinite(hue))
        return 0;
    // -30 gives 330, 725 gives 5 and 360 gives 0.
    double wrapped = std::fmod(hue, 360.0);
    if (wrapped < 0)
        wrapped += 360;
    return wrapped;
}

QSize SaturationValueControl::PixelSize() const
{
    const auto side = [](double extent) {
        // The negated test also turns a NaN extent into 0. Below, the cap comes before the cast,
        // so a huge extent cannot overflow int.
        if (!(extent > 0))
            return 0;
        return static_cast<int>(std::min<double>(std::ceil(extent), MaximumPlaneSide));
    };
    return {side(width()), side(height())};
}

QImage SaturationValueControl::Plane()
{
    const QSize size = PixelSize();
    const double hue = WrapHue(_hue);
    if (_plane.size() != size || _planeHue != hue) {
        _plane = RenderPlane(hue, size.width(), size.height());
        _planeHue = hue;
    }
    return _plane;
}

QImage SaturationValueControl::RenderPlane(double hue, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    width = std::min(width, MaximumPlaneSide);
    height = std::min(height, MaximumPlaneSide);
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const double h = WrapHue(hue);
    // A tiny negative hue can round up to exactly 360 in WrapHue, giving sector 6; the clamp below
    // keeps the table index at 5.
    const double sector = h / 60;
    const double ramp = 1 - std::abs(std::fmod(sector, 2) - 1);
    // Which channel takes chroma, which the ramp, by sector.
    const int sectorIndex = std::clamp(static_cast<int>(sector), 0, 5);
    static constexpr int kChroma[6] = {0, 1, 1, 2, 2, 0};
    static constexpr int kRamp[6] = {1, 0, 2, 1, 0, 2};
    const int chromaChannel = kChroma[sectorIndex], rampChannel = kRamp[sectorIndex];

    std::vector<int> blocks;
    for (int y = 0; y < height; y += kPlaneRowsPerBlock)
        blocks.push_back(y);
    // Each block owns its rows, so the writes need no lock: height 70 gives blocks starting at 0,
    // 32 and 64, the last with 6 rows. The image must stay unshared meanwhile, because scanLine
    // would detach a shared one.
    const auto fill = [&](int first) {
        const int last = std::min(height, first + kPlaneRowsPerBlock);
        for (int y = first; y < last; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
            const double v = 1 - static_cast<double>(y) / height;
            for (int x = 0; x < width; ++x) {
                const double s = static_cast<double>(x) / width;
                // For hue 120, x 2 and y 1 in a 4 by 4 image, v is 0.75, s 0.5, chroma and m 0.375
                // and ramp 0, giving 0xFF5FBF5F.
                const double chroma = v * s;
                const double m = v - chroma;
                double rgb[3] = {m, m, m};
                rgb[chromaChannel] += chroma;
                rgb[rampChannel] += chroma * ramp;
                const auto channel = [](double c) {
                    return static_cast<uint32_t>(std::clamp(255 * c, 0.0, 255.0));
                };
                row[x] = 0xFF000000u | (channel(rgb[0]) << 16) | (channel(rgb[1]) << 8) | channel(rgb[2]);
            }
        }
    };
    QtConcurrent::blockingMap(blocks, fill);
    return image;
}

void SaturationValueControl::paint(QPainter* painter)
{
    const QImage plane = Plane();
    if (!plane.isNull())
        painter->drawImage(QPointF(0, 0), plane);
}

} // namespace Kestrova::Controls
