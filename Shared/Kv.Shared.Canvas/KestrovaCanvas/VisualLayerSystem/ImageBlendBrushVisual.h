#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ImageBlendBrushEx.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <QMetaObject>

namespace Kestrova {

// What an element painted with an ImageBlendBrushEx shows: the brush's
// image blended over the element's own background colour (Qt Quick gives
// no backdrop to read), placed as the brush's stretch says. A new mode
// composes again, a new source loads the image again, a new stretch only
// places the loaded image anew.
class ImageBlendBrushVisual : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::ImageBlendBrushEx* brush READ Brush WRITE SetBrush NOTIFY brushChanged)
    Q_PROPERTY(QColor background READ Background WRITE SetBackground NOTIFY backgroundChanged)

public:
    explicit ImageBlendBrushVisual(QQuickItem* parent = nullptr);
    static void Register();

    ImageBlendBrushEx* Brush() const { return _brush; }
    void SetBrush(ImageBlendBrushEx* value);
    QColor Background() const { return _background; }
    void SetBackground(QColor value);

    void paint(QPainter* painter) override;

    // The source blended over an opaque backdrop of the same size, both
    // premultiplied ARGB32. Modes Qt's painter has are its composition
    // modes; the others are computed per pixel here; Hue, Saturation,
    // Color and Luminosity draw the source over the backdrop (logged).
    static QImage Blend(const QImage& backdrop, const QImage& source, ImageBlendMode mode);
    // Where an image of imageSize goes in area for the stretch mode.
    static QRectF Place(QSizeF imageSize, QSizeF area, ImageStretch stretch);

    // The image as loaded from the brush's source (null when none).
    const QImage& SourceImage() const { return _source; }

Q_SIGNALS:
    void brushChanged();
    void backgroundChanged();

private:
    void LoadSource();

    QPointer<ImageBlendBrushEx> _brush;
    QColor _background{Qt::white};
    QImage _source;
    QMetaObject::Connection _sourceConnection;
    QMetaObject::Connection _modeConnection;
    QMetaObject::Connection _stretchConnection;
};

} // namespace Kestrova
