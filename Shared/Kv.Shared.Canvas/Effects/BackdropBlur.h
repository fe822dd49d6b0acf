#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <cstdint>

namespace Kestrova::Shared::Canvas::Effects {

// How the tint meets the blurred backdrop.
enum class BlendEffectMode : int32_t { Multiply = 0, Screen, Darken, Lighten, Overlay, ColorDodge, ColorBurn, HardLight, SoftLight, Difference, Exclusion };

// A blur with a tint over an element, drawn on the CPU: a child covering
// its element, painting the element's grabbed pixels blurred (edges kept
// hard) and blended with the tint. The grab is taken while this item is
// hidden, so it never blurs itself; it is taken again when the element's
// size changes.
class BackdropBlur : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double blurAmount READ BlurAmount WRITE SetBlurAmount NOTIFY blurAmountChanged)
    Q_PROPERTY(QColor tintColor READ TintColor WRITE SetTintColor NOTIFY tintColorChanged)

public:
    BackdropBlur(QQuickItem* element, double blurAmount, BlendEffectMode mode, QColor tint);

    // The Gaussian's standard deviation, in pixels.
    double BlurAmount() const { return _blurAmount; }
    void SetBlurAmount(double value);
    QColor TintColor() const { return _tint; }
    void SetTintColor(QColor value);
    BlendEffectMode Mode() const { return _mode; }
    // The element's pixels the blur works on (null until the grab is back).
    QImage Backdrop() const { return _backdrop; }
    // Grabs the element again; false when it cannot be grabbed now.
    bool Capture();

    void paint(QPainter* painter) override;

signals:
    void blurAmountChanged();
    void tintColorChanged();
    void backdropChanged();

private:
    void Relayout();

    QPointer<QQuickItem> _element;
    double _blurAmount;
    BlendEffectMode _mode;
    QColor _tint;
    QImage _backdrop;
    QImage _blurred;
    double _blurredAmount = -1;
    bool _grabbing = false;
};

} // namespace Kestrova::Shared::Canvas::Effects
