/*
 * Paints an image in one of two ways, filling the item or fitting inside it. The setters skip
 * unchanged values and otherwise signal and ask for a repaint, and paint works only from the
 * stored image and mode.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardThumbnail.h"

#include <QPainter>

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2 {

DashboardThumbnail::DashboardThumbnail(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    // Holds for the filling mode, where paint covers every pixel with white first.
    setOpaquePainting(true);
}

void DashboardThumbnail::SetImage(const QVariant& value)
{
    // The exact type is required, as canConvert also accepts types that Qt can turn into an image.
    QImage image = value.canConvert<QImage>() && value.typeId() == QMetaType::QImage ? value.value<QImage>() : QImage();
    // Copies of one image share their key, so no pixels are compared.
    if (image.cacheKey() == _image.cacheKey() && image.isNull() == _image.isNull())
        return;
    _image = std::move(image);
    emit imageChanged();
    update();
}

void DashboardThumbnail::SetFit(bool value)
{
    if (value == _fit)
        return;
    _fit = value;
    // Fitted pictures leave the item's margins to what lies beneath.
    setOpaquePainting(!_fit);
    emit fitChanged();
    update();
}

void DashboardThumbnail::paint(QPainter* painter)
{
    const QRectF target(0, 0, width(), height());
    if (_fit) {
        if (_image.isNull() || target.isEmpty())
            return;
        // A 200 by 100 image in a 100 by 100 item gets scale 0.5 and is drawn 100 by 50, 25 from
        // the top.
        const double scale = std::min(target.width() / _image.width(), target.height() / _image.height());
        const QSizeF shown(_image.width() * scale, _image.height() * scale);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF((target.width() - shown.width()) / 2, (target.height() - shown.height()) / 2), shown),
                           _image);
        return;
    }
    painter->fillRect(target, Qt::white);
    if (_image.isNull() || target.isEmpty())
        return;
    // Fill the tile, cropping the longer side evenly.
    const double scale = std::max(target.width() / _image.width(), target.height() / _image.height());
    // The same image gets scale 1 here, so its middle 100 by 100 is drawn, starting at x 50.
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF source((_image.width() - shown.width()) / 2, (_image.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, _image, source);
}

} // namespace Kestrova::Views::Dashboard::v2
