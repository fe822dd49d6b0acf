#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QSize>

#include <mutex>

class QQmlEngine;

namespace Kestrova::Shared::Canvas::Effects {

// Drop shadows of rounded rectangles for "image://shadow/<width>/<height>/
// <corner radius>/<blur radius>/<AARRGGBB>": the CPU-made shadow image, the
// rectangle's size grown by the blur's spread on each side. Each shadow is
// blurred once and handed out again, so a grid of equal tiles shares one
// picture (and, through the image cache, one texture). An id that is not
// such a shadow, or one past the limits, gives a null image.
class ShadowImageProvider final : public QQuickImageProvider
{
public:
    static constexpr const char* ProviderId = "shadow";
    static constexpr int MaximumSide = 2048;
    static constexpr double MaximumBlurRadius = 64;
    // Shadows kept, counted in kilobytes.
    static constexpr int CacheKilobytes = 16 * 1024;

    ShadowImageProvider();

    // Adds the provider to the engine once.
    static void Install(QQmlEngine& engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The shadow for one id, made once while it stays in the cache.
    QImage Shadow(const QString& id);

private:
    static QImage Make(QSize size, double cornerRadius, double blurRadius, QColor colour);

    // Images may be asked for from the scene graph's loader thread.
    std::mutex _mutex;
    QCache<QString, QImage> _made{CacheKilobytes};
};

} // namespace Kestrova::Shared::Canvas::Effects
