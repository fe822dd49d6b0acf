/*
 * Parses a shadow description out of an image id, fills a rounded rectangle as the mask and has
 * BoxBlur turn it into a shadow. Requests go through Shadow, which keeps its results in a cache
 * keyed by the whole id text. A rejected id returns before the lock is taken and is not cached.
 */
#include "Kv.Shared.Canvas/Effects/ShadowImageProvider.h"

#include "Kv.Shared.Canvas/Effects/BoxBlur.h"

#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Effects {

namespace {

bool ReadShadowNumber(const QString& text, double maximum, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0 && value <= maximum;
}

} // namespace

ShadowImageProvider::ShadowImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

void ShadowImageProvider::Install(QQmlEngine& engine)
{
    const QString id = QString::fromLatin1(ProviderId);
    if (!engine.imageProvider(id))
        engine.addImageProvider(id, new ShadowImageProvider());
}

QImage ShadowImageProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    const QImage image = Shadow(id);
    if (size)
        *size = image.size();
    return image;
}

QImage ShadowImageProvider::Shadow(const QString& id)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    double width = 0, height = 0, corner = 0, blur = 0;
    if (parts.size() != 5 || !ReadShadowNumber(parts[0], MaximumSide, width) || !ReadShadowNumber(parts[1], MaximumSide, height) ||
        !ReadShadowNumber(parts[2], MaximumSide, corner) || !ReadShadowNumber(parts[3], MaximumBlurRadius, blur))
        return {};
    const QString colourText = QLatin1Char('#') + parts[4];
    // Exactly eight digits are asked for, since Qt would also accept shorter forms such as #RGB.
    // 80FF0000 is red with an alpha of 128.
    if (parts[4].size() != 8 || !QColor::isValidColorName(colourText))
        return {};
    const QSize shape(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    if (shape.isEmpty())
        return {};

    // Held through lookup, blur and insert, so two threads asking for one id do not both blur it,
    // and no entry is evicted while it is being copied.
    std::lock_guard lock(_mutex);
    if (const QImage* made = _made.object(id))
        return *made;
    const QImage image = Make(shape, corner, blur, QColor::fromString(colourText));
    const int kilobytes = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    // The cache owns the new copy and deletes it at once if it costs more than the whole limit;
    // the caller still gets the local image. A 200 x 100 result is 80000 bytes and costs 78.
    _made.insert(id, new QImage(image), kilobytes);
    return image;
}

QImage ShadowImageProvider::Make(QSize size, double cornerRadius, double blurRadius, QColor colour)
{
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        // Caps the corner at half the shorter side: a 100 x 40 shape with corner 30 gets 20.
        const double radius = std::min(cornerRadius, std::min(size.width(), size.height()) / 2.0);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        painter.fillPath(shape, Qt::black);
    }
    return BoxBlur::Shadow(mask, colour, blurRadius);
}

} // namespace Kestrova::Shared::Canvas::Effects
