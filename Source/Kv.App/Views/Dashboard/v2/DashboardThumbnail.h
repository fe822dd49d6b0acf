#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>

namespace Kestrova::Views::Dashboard::v2 {

// A tile's picture: the file's thumbnail scaled to fill the item and
// cropped at its centre, or plain white while there is none.
class DashboardThumbnail : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant image READ Image WRITE SetImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ HasImage NOTIFY imageChanged)

public:
    explicit DashboardThumbnail(QQuickItem* parent = nullptr);

    QVariant Image() const { return QVariant::fromValue(_image); }
    // Anything but an image shows white.
    void SetImage(const QVariant& value);
    bool HasImage() const { return !_image.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();

private:
    QImage _image;
};

} // namespace Kestrova::Views::Dashboard::v2
