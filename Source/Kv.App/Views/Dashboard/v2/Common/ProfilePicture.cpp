/*
 * Paints an image cropped to the ellipse that fills the item, or a grey fill when there is no
 * image. SetPicture stores the image and asks for a repaint, which Qt later answers by calling
 * paint.
 */
#include "Kv.App/Views/Dashboard/v2/Common/ProfilePicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Views::Dashboard::v2::Common {

ProfilePicture::ProfilePicture(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ProfilePicture::SetPicture(const QImage& value)
{
    // QImage compares contents, so an equal picture causes neither a repaint nor a signal.
    if (value == _picture)
        return;
    _picture = value;
    update();
    Q_EMIT pictureChanged();
}

void ProfilePicture::paint(QPainter* painter)
{
    const QRectF box(0, 0, width(), height());
    QPainterPath circle;
    circle.addEllipse(box);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (_picture.isNull()) {
        painter->fillPath(circle, QColor(0xc4, 0xc4, 0xc4));
        return;
    }
    painter->setClipPath(circle);
    // Filled without distortion: the shorter side fits the circle.
    const QSizeF scaled = QSizeF(_picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    // Centres the enlarged picture. A 200x100 picture in a 50x50 box scales to 100x50 and starts
    // at x = 25 - 50 = -25, so the clip cuts 25 from each side.
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(),
                        scaled.height());
    painter->drawImage(target, _picture);
}

void ProfilePicture::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<ProfilePicture>("Kestrova.Sharing", 1, 0, "ProfilePicture"); });
}

} // namespace Kestrova::Views::Dashboard::v2::Common
