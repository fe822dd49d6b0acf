#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace Kestrova::Controls {

// The saturation/value plane of one hue: saturation grows to the right,
// value upwards. The plane's image is kept per (hue, size) and filled in
// row blocks on the pool, so a layout pass or a repaint that changes
// neither costs nothing.
class SaturationValueControl : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double hue READ Hue WRITE SetHue NOTIFY hueChanged)

public:
    // The largest side of the plane's image, as for every bitmap of the app.
    static constexpr int MaximumPlaneSide = 8192;

    explicit SaturationValueControl(QQuickItem* parent = nullptr);

    double Hue() const { return _hue; }
    // Degrees; any value is wrapped into 0 to 360 when drawn.
    void SetHue(double value);

    // The plane as the control draws it at its current size; a null image
    // for an empty size.
    QImage Plane();

    // The plane of a hue at a size: pixel (x, y) has saturation x / width
    // and value 1 - y / height, channels cut to their integer part. Sides
    // are bounded by MaximumPlaneSide; an empty size gives a null image.
    static QImage RenderPlane(double hue, int width, int height);
    static double WrapHue(double hue);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void hueChanged();

private:
    QSize PixelSize() const;

    double _hue = 0;
    QImage _plane;
    double _planeHue = -1;
};

} // namespace Kestrova::Controls
