#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVector3D>

namespace Kestrova::Shared::Canvas::Effects {

// A drop shadow drawn on the CPU: a child of its host stacked under the
// host's content (z -1), grown past the host by the blur's spread and
// moved by the offset. Its shape is the host's rectangle, or the alpha of
// a mask image. The item's own opacity is the shadow's opacity.
class DropShadow : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(double blurRadius READ BlurRadius WRITE SetBlurRadius NOTIFY blurRadiusChanged)
    Q_PROPERTY(QVector3D offset READ Offset WRITE SetOffset NOTIFY offsetChanged)

public:
    // The defaults until an animation runs: black, radius 9, no offset.
    explicit DropShadow(QQuickItem* host);

    QQuickItem* Host() const { return _host; }
    QColor Color() const { return _color; }
    void SetColor(QColor value);
    double BlurRadius() const { return _blurRadius; }
    void SetBlurRadius(double value);
    QVector3D Offset() const { return _offset; }
    void SetOffset(QVector3D value);

    // The mask's alpha shapes the shadow, stretched over the host; a null
    // image goes back to the host's rectangle.
    QImage Mask() const { return _mask; }
    void SetMask(const QImage& mask);
    // Takes the rendered alpha of an image, shape or text as the mask, once
    // it is grabbed; false for other elements, or one not in a window.
    bool SetMaskFrom(QQuickItem* element);

    // The shadow image this draws (premultiplied), its mask's size grown by
    // the blur's spread on each side.
    QImage ShadowImage();

    void paint(QPainter* painter) override;

signals:
    void colorChanged();
    void blurRadiusChanged();
    void offsetChanged();
    // A mask grab came back.
    void maskChanged();

private:
    void Relayout();

    QPointer<QQuickItem> _host;
    QColor _color{Qt::black};
    double _blurRadius = 9;
    QVector3D _offset;
    QImage _mask;
    QImage _cache;
    bool _dirty = true;
};

} // namespace Kestrova::Shared::Canvas::Effects
