#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>

namespace Kestrova::Views::Dashboard::v2 {

// A file's picture drawn straight from the model's image: scaled to fill
// the item and cropped at its centre on white, or, with `fit`, whole inside
// the item over what lies beneath. Handing the image over as it is keeps
// scrolling free of encoding and decoding pictures on the UI thread.
class DashboardThumbnail : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant image READ Image WRITE SetImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ HasImage NOTIFY imageChanged)
    Q_PROPERTY(bool fit READ Fit WRITE SetFit NOTIFY fitChanged)

public:
    explicit DashboardThumbnail(QQuickItem* parent = nullptr);

    QVariant Image() const { return QVariant::fromValue(_image); }
    // Anything but an image shows white.
    void SetImage(const QVariant& value);
    bool HasImage() const { return !_image.isNull(); }
    bool Fit() const { return _fit; }
    void SetFit(bool value);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void fitChanged();

private:
    QImage _image;
    bool _fit = false;
};

} // namespace Kestrova::Views::Dashboard::v2
