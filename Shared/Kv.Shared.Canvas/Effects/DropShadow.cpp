/*
 * Paints a blurred silhouette under its host from a cached image. Changes to colour, radius,
 * offset, mask or host size mark the cache stale and ask for a repaint, and the next ShadowImage
 * call does the blur. Relayout keeps the item's place and size in step with the blur's padding, so
 * paint can draw the image at the item's own origin.
 */
#include "Kv.Shared.Canvas/Effects/DropShadow.h"

#include "Kv.Shared.Canvas/Effects/BoxBlur.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <QPainter>
#include <QQuickItemGrabResult>

#include <cmath>

namespace Kestrova::Shared::Canvas::Effects {

using Shared::Services::Extensions::UIFrameworkExtensions;

DropShadow::DropShadow(QQuickItem* host)
    : QQuickPaintedItem(host)
    , _host(host)
{
    setParentItem(host);
    setZ(-1);
    setAntialiasing(true);
    // The host's size-changed subscription; it lasts as long as both do.
    connect(host, &QQuickItem::widthChanged, this, &DropShadow::Relayout);
    connect(host, &QQuickItem::heightChanged, this, &DropShadow::Relayout);
    // The signals above report later changes only, so the first geometry is set here.
    Relayout();
}

void DropShadow::SetColor(QColor value)
{
    if (value == _color)
        return;
    _color = value;
    _dirty = true;
    update();
    emit colorChanged();
}

void DropShadow::SetBlurRadius(double value)
{
    // Turns NaN, infinity and negative radii into 0. A NaN would also get past the equality check
    // below each time, since it never equals itself.
    if (!std::isfinite(value) || value < 0)
        value = 0;
    if (value == _blurRadius)
        return;
    _blurRadius = value;
    _dirty = true;
    Relayout();
    emit blurRadiusChanged();
}

void DropShadow::SetOffset(QVector3D value)
{
    if (value == _offset)
        return;
    _offset = value;
    Relayout();
    emit offsetChanged();
}

// Masks are not compared, so setting the same one again still blurs anew. The item's size does not
// depend on the mask, hence no Relayout.
void DropShadow::SetMask(const QImage& mask)
{
    _mask = mask;
    _dirty = true;
    update();
    emit maskChanged();
}

bool DropShadow::SetMaskFrom(QQuickItem* element)
{
    QSharedPointer<QQuickItemGrabResult> grab = UIFrameworkExtensions::TryGetMask(element);
    if (!grab)
        return false;
    // The lambda holds the shared pointer, which keeps the grab alive until its image is ready.
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, grab] { SetMask(grab->image()); });
    return true;
}

void DropShadow::Relayout()
{
    if (!_host)
        return;
    // With a padding of 9, an offset of (4, 6) and a 100 x 40 host, the item sits at (-5, -3) and
    // measures 118 x 58.
    const int pad = BoxBlur::Padding(_blurRadius);
    setPosition({_offset.x() - pad, _offset.y() - pad});
    setSize({_host->width() + 2 * pad, _host->height() + 2 * pad});
    _dirty = true;
    update();
}

QImage DropShadow::ShadowImage()
{
    if (!_dirty)
        return _cache;
    _dirty = false;
    // Rounds up so a fractional host is fully covered: 10.2 becomes 11. A host that is gone counts
    // as 0 and ends in a null image, which paint skips.
    const QSize size(static_cast<int>(std::ceil(_host ? _host->width() : 0)), static_cast<int>(std::ceil(_host ? _host->height() : 0)));
    if (size.isEmpty()) {
        _cache = QImage();
        return _cache;
    }
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    if (_mask.isNull()) {
        mask.fill(Qt::black);
    } else {
        mask.fill(Qt::transparent);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), _mask);
    }
    _cache = BoxBlur::Shadow(mask, _color, _blurRadius);
    return _cache;
}

void DropShadow::paint(QPainter* painter)
{
    const QImage image = ShadowImage();
    if (!image.isNull())
        painter->drawImage(QPointF(0, 0), image);
}

} // namespace Kestrova::Shared::Canvas::Effects
