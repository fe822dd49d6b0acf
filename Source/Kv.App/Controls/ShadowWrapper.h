#pragma once

#include "Kv.Shared.Canvas/Effects/DropShadow.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QPointer>
#include <QPointingDevice>
#include <QPropertyAnimation>

#include <optional>

namespace Kestrova::Controls {

// Content over a drop shadow drawn behind the template's "ShadowShape"
// (a Rectangle whose corner radii bind RadiusX/RadiusY). With both radii
// 0 the radius comes from the content's own corner radius (a Rectangle).
// While the pointer is over it the blur grows to three times BlurRadius
// in 350 ms, and goes back when it leaves, or when it or an item inside it
// loses the pointer's grab (released or cancelled).
class ShadowWrapper : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY contentChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY shadowChanged)
    Q_PROPERTY(double shadowOpacity READ ShadowOpacity WRITE SetShadowOpacity NOTIFY shadowChanged)
    Q_PROPERTY(double blurRadius READ BlurRadius WRITE SetBlurRadius NOTIFY shadowChanged)
    Q_PROPERTY(double radiusX READ RadiusX WRITE SetRadiusX NOTIFY radiusChanged)
    Q_PROPERTY(double radiusY READ RadiusY WRITE SetRadiusY NOTIFY radiusChanged)
    Q_PROPERTY(double offsetX READ OffsetX WRITE SetOffsetX NOTIFY shadowChanged)
    Q_PROPERTY(double offsetY READ OffsetY WRITE SetOffsetY NOTIFY shadowChanged)
    Q_PROPERTY(double offsetZ READ OffsetZ WRITE SetOffsetZ NOTIFY shadowChanged)
    Q_PROPERTY(bool allowHoverEffect READ AllowHoverEffect WRITE SetAllowHoverEffect NOTIFY shadowChanged)

public:
    static constexpr double DefaultBlurRadius = 4;
    static constexpr int HoverDurationMs = 350;
    static constexpr double HoverBlurFactor = 3;

    explicit ShadowWrapper(QQuickItem* parent = nullptr);

    // Makes the control known to QML (import Kestrova.Controls).
    static void Register();

    QQuickItem* Content() const { return _content; }
    void SetContent(QQuickItem* value);
    QColor Color() const { return _color; }
    void SetColor(QColor value);
    double ShadowOpacity() const { return _shadowOpacity; }
    void SetShadowOpacity(double value);
    double BlurRadius() const { return _blurRadius; }
    void SetBlurRadius(double value);
    double RadiusX() const { return _radiusX; }
    void SetRadiusX(double value);
    double RadiusY() const { return _radiusY; }
    void SetRadiusY(double value);
    double OffsetX() const { return _offsetX; }
    void SetOffsetX(double value);
    double OffsetY() const { return _offsetY; }
    void SetOffsetY(double value);
    double OffsetZ() const { return _offsetZ; }
    void SetOffsetZ(double value);
    bool AllowHoverEffect() const { return _allowHoverEffect; }
    void SetAllowHoverEffect(bool value) { _allowHoverEffect = value; Q_EMIT shadowChanged(); }

    // The shadow behind the shape, null until the template has the shape.
    Shared::Canvas::Effects::DropShadow* Shadow() const { return _shadow; }
    // The blur animation running now, if any.
    QPropertyAnimation* BlurAnimation() const { return _blurAnimation; }

    void AnimateShadowBlurRadius(double radius, int duration = HoverDurationMs);
    void UpdateRadius();

Q_SIGNALS:
    void contentChanged();
    void shadowChanged();
    void radiusChanged();

protected:
    void OnApplyTemplate() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    void OnPointerEntered(const QPointingDevice* device);
    void OnPointerExited();
    void OnGrabChanged(QObject* grabber, QPointingDevice::GrabTransition transition);
    void UpdateShadowOffset(std::optional<float> x, std::optional<float> y, std::optional<float> z);
    void UpdateShadowMask();
    void UpdateShadowSize();
    void PlaceContent();

    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _shadowShape;
    QPointer<Shared::Canvas::Effects::DropShadow> _shadow;
    QPointer<QPropertyAnimation> _blurAnimation;
    QColor _color;
    double _shadowOpacity = 1;
    double _blurRadius = DefaultBlurRadius;
    double _radiusX = 0;
    double _radiusY = 0;
    double _offsetX = 0;
    double _offsetY = 0;
    double _offsetZ = 0;
    bool _allowHoverEffect = true;
};

} // namespace Kestrova::Controls
