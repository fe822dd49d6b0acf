/*
 * Paints a blurred, tinted picture of an element on top of that element. Capture starts an
 * asynchronous grab, whose ready handler stores the pixels and schedules a repaint; paint then
 * blurs them, blends the tint and draws the result. The blurred image is cached together with the
 * amount it was made for, so a new tint repaints without blurring again.
 */
#include "Kv.Shared.Canvas/Effects/BackdropBlur.h"

#include "Kv.Shared.Canvas/Effects/BoxBlur.h"

#include <QPainter>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include <cmath>

namespace Kestrova::Shared::Canvas::Effects {

namespace {

QPainter::CompositionMode PainterMode(BlendEffectMode mode)
{
    switch (mode) {
    case BlendEffectMode::Multiply:
        return QPainter::CompositionMode_Multiply;
    case BlendEffectMode::Screen:
        return QPainter::CompositionMode_Screen;
    case BlendEffectMode::Darken:
        return QPainter::CompositionMode_Darken;
    case BlendEffectMode::Lighten:
        return QPainter::CompositionMode_Lighten;
    case BlendEffectMode::Overlay:
        return QPainter::CompositionMode_Overlay;
    case BlendEffectMode::ColorDodge:
        return QPainter::CompositionMode_ColorDodge;
    case BlendEffectMode::ColorBurn:
        return QPainter::CompositionMode_ColorBurn;
    case BlendEffectMode::HardLight:
        return QPainter::CompositionMode_HardLight;
    case BlendEffectMode::SoftLight:
        return QPainter::CompositionMode_SoftLight;
    case BlendEffectMode::Difference:
        return QPainter::CompositionMode_Difference;
    case BlendEffectMode::Exclusion:
        return QPainter::CompositionMode_Exclusion;
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return QPainter::CompositionMode_Multiply;
}

} // namespace

BackdropBlur::BackdropBlur(QQuickItem* element, double blurAmount, BlendEffectMode mode, QColor tint)
    : QQuickPaintedItem(element)
    , _element(element)
    , _blurAmount(blurAmount)
    , _mode(mode)
    , _tint(tint)
{
    setParentItem(element);
    connect(element, &QQuickItem::widthChanged, this, &BackdropBlur::Relayout);
    connect(element, &QQuickItem::heightChanged, this, &BackdropBlur::Relayout);
    // An element without a window cannot be grabbed, so a capture that failed for that reason is
    // tried again once a window arrives, unless a backdrop already exists.
    connect(element, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) {
        if (window && _backdrop.isNull())
            Capture();
    });
    Relayout();
}

void BackdropBlur::SetBlurAmount(double value)
{
    // NaN, infinities and negatives become 0 before the comparison, so a bad value set while the
    // amount is already 0 emits nothing.
    if (!std::isfinite(value) || value < 0)
        value = 0;
    if (value == _blurAmount)
        return;
    _blurAmount = value;
    update();
    emit blurAmountChanged();
}

void BackdropBlur::SetTintColor(QColor value)
{
    if (value == _tint)
        return;
    _tint = value;
    update();
    emit tintColorChanged();
}

void BackdropBlur::Relayout()
{
    // The QPointer turns null when the element is destroyed.
    if (!_element)
        return;
    setSize(_element->size());
    Capture();
}

bool BackdropBlur::Capture()
{
    if (!_element || !_element->window() || _element->width() <= 0 || _element->height() <= 0)
        return false;
    // A request made while a grab is pending reports success without starting another.
    if (_grabbing)
        return true;
    // Hidden for the grab's frame, so the grab holds the element alone.
    setVisible(false);
    QSharedPointer<QQuickItemGrabResult> grab = _element->grabToImage();
    // No ready signal will follow a refused grab, so the item has to be shown again here.
    if (!grab) {
        setVisible(true);
        return false;
    }
    _grabbing = true;
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, grab] {
        _grabbing = false;
        _backdrop = grab->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Amounts from the setter are never below 0, so -1 matches none of them and the next paint
        // blurs the new backdrop.
        _blurredAmount = -1;
        setVisible(true);
        update();
        emit backdropChanged();
    });
    return true;
}

void BackdropBlur::paint(QPainter* painter)
{
    if (_backdrop.isNull())
        return;
    if (_blurredAmount != _blurAmount) {
        // The blur's radius is twice its standard deviation.
        _blurred = BoxBlur::Blur(_backdrop, 2 * _blurAmount, BoxBlur::Border::Hard);
        _blurredAmount = _blurAmount;
    }
    // The copy detaches when painted on, which keeps _blurred free of tint for later paints.
    QImage composed = _blurred;
    {
        // The inner scope ends this painter before the composed image is drawn.
        QPainter blend(&composed);
        blend.setCompositionMode(PainterMode(_mode));
        blend.fillRect(composed.rect(), _tint);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches the image over the item, whose size may differ from the grab's pixel size.
    painter->drawImage(QRectF(QPointF(0, 0), size()), composed);
}

} // namespace Kestrova::Shared::Canvas::Effects
