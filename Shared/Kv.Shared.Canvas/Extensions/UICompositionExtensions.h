#pragma once

#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include "Kv.Shared.Canvas/Effects/BackdropBlur.h"
#include "Kv.Shared.Canvas/Effects/DropShadow.h"
#include "Kv.Shared.Canvas/Extensions/CompositionVisual.h"
#include "Kv.Shared.Canvas/Extensions/Enums.h"
#include "Kv.Shared.Canvas/Extensions/FluidVisibility.h"
#include "Kv.Shared.Canvas/Extensions/ImplicitAnimations.h"

#include <QAbstractAnimation>
#include <QColor>
#include <QEasingCurve>
#include <QPointF>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QVector2D>
#include <QVector3D>

#include <functional>
#include <optional>

namespace Kestrova::Shared::Canvas::Extensions {

// One-call animations of an item's visual. Every start helper returns the
// animation it started (owned by the item, deleted when it stops); with a
// `completed` callback the animations of one call form a scoped batch whose
// end calls it once. Key frames are QVariantAnimation key values; easing
// presets are cubic Bezier curves.
class UICompositionExtensions
{
public:
    using Completed = std::function<void()>;
    static constexpr double DefaultDuration = 800;

    static CompositionVisual* Visual(QQuickItem* element) { return CompositionVisual::For(element); }

    static QAbstractAnimation* StartOpacityAnimation(QQuickItem* element, std::optional<float> from = std::nullopt, float to = 1.0f,
                                                     double duration = DefaultDuration, int delay = 0,
                                                     std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {},
                                                     int iterations = 1);
    static QAbstractAnimation* StartOffsetAnimation(QQuickItem* element, AnimationAxis axis, std::optional<float> from = std::nullopt,
                                                    float to = 0.0f, double duration = DefaultDuration, int delay = 0,
                                                    std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {},
                                                    int iterations = 1);
    static QAbstractAnimation* StartOffsetAnimation(QQuickItem* element, std::optional<QVector2D> from, std::optional<QVector2D> to,
                                                    double duration = DefaultDuration, int delay = 0,
                                                    std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {},
                                                    int iterations = 1);
    static QAbstractAnimation* StartScaleAnimation(QQuickItem* element, AnimationAxis axis, std::optional<float> from = std::nullopt,
                                                   float to = 0.0f, double duration = DefaultDuration, int delay = 0,
                                                   std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {},
                                                   int iterations = 1);
    static QAbstractAnimation* StartScaleAnimation(QQuickItem* element, std::optional<QVector2D> from, std::optional<QVector2D> to,
                                                   double duration = DefaultDuration, int delay = 0,
                                                   std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {},
                                                   int iterations = 1);
    // The element's size (width, height); to (1, 1) when not given.
    static QAbstractAnimation* StartSizeAnimation(QQuickItem* element, std::optional<QVector2D> from = std::nullopt,
                                                  std::optional<QVector2D> to = std::nullopt,
                                                  double duration = DefaultDuration, int delay = 0,
                                                  std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {},
                                                  int iterations = 1);
    // The element's own transform, without its place in its parent.
    static Types::Geometry::Matrix2D GetCompositionTransform(QQuickItem* element);
    // Centre point: the given one, else (width / 2, 0).
    static QAbstractAnimation* StartRotationAnimation(QQuickItem* element, std::optional<QPointF> centerPoint = std::nullopt,
                                                      std::optional<float> from = std::nullopt, float to = 0.0f,
                                                      double duration = DefaultDuration, int delay = 0,
                                                      std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {},
                                                      int iterations = 1);
    // The element overload takes the element's size as the visual's; the
    // visual overload needs a visual with a size.
    static QAbstractAnimation* StartClipAnimation(QQuickItem* element, ClipAnimationDirection direction, float to,
                                                  double duration = DefaultDuration, int delay = 0,
                                                  std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {});
    static QAbstractAnimation* StartClipAnimation(CompositionVisual* visual, ClipAnimationDirection direction, float to,
                                                  double duration = DefaultDuration, int delay = 0,
                                                  std::optional<QEasingCurve> easing = std::nullopt, Completed completed = {});
    // -d, +d, -d/2, 0 at 40, 70, 90 and 100 % of the duration.
    static QAbstractAnimation* StartShakeAnimation(QQuickItem* element, AnimationAxis axis = AnimationAxis::X,
                                                   float shakeDistance = 4.0f, double duration = 150, int delay = 0,
                                                   Completed completed = {});
    static QAbstractAnimation* StartScaleOvershootAnimation(QQuickItem* element, std::optional<QVector2D> from = std::nullopt,
                                                            std::optional<QVector2D> to = std::nullopt, float overshootTime = 0.7f,
                                                            float overshootPercent = 0.15f, double duration = DefaultDuration,
                                                            int delay = 0, Completed completed = {}, int iterations = 1);

    // Implicit animations of the flags' properties, replacing earlier ones.
    static ImplicitAnimations* EnableImplicitAnimation(QQuickItem* element, VisualPropertyType typeToAnimate,
                                                       double duration = DefaultDuration, double delay = 0,
                                                       std::optional<QEasingCurve> easing = std::nullopt);
    // The entry of one single property; none for None, All and combinations.
    static std::optional<ImplicitAnimations::Entry> CreateAnimationByType(VisualPropertyType type, double duration = DefaultDuration,
                                                                          double delay = 0,
                                                                          std::optional<QEasingCurve> easing = std::nullopt);
    // Offsets need an axis: without one they are ignored, with a warning.
    static FluidVisibility* EnableFluidVisibilityAnimation(QQuickItem* element, std::optional<AnimationAxis> axis = std::nullopt,
                                                           float showFromOffset = 0, float hideToOffset = 0,
                                                           std::optional<QPointF> centerPoint = std::nullopt, float showFromScale = 1,
                                                           float hideToScale = 1, float showDuration = 800, float hideDuration = 800,
                                                           int showDelay = 0, int hideDelay = 0, bool animateOpacity = true);

    // A blur of the image's pixels under a tint (opaque white when all
    // zero), set as the image's child visual. The blur is both the sprite
    // and the brush whose "blurAmount" and "tintColor" animate.
    static Effects::BackdropBlur* SetupImageBlurProperties(QQuickItem* image, float blurAmount = 60,
                                                           Effects::BlendEffectMode blendEffectMode = Effects::BlendEffectMode::Multiply,
                                                           QColor tint = QColor::fromRgba(0u));
    // An all-zero end tint means dark grey; an all-zero start tint starts
    // from the current one. A new blur animation replaces a running one.
    static QAbstractAnimation* StartImageBlurAnimation(Effects::BackdropBlur* brush, float startBlurAmount = 0, float endBlurAmount = 40,
                                                       QColor startTint = QColor::fromRgba(0u), QColor endTint = QColor::fromRgba(0u),
                                                       int duration = 800, Completed completed = {});
    static QAbstractAnimation* StopImageBlurAnimation(Effects::BackdropBlur* brush, float blurAmount = 0,
                                                      QColor tint = QColor::fromRgba(0u), int duration = 800, Completed completed = {});

    // The host's shadow when its child visual is one; none when the child
    // visual is something else; else a new shadow, sized with the host,
    // as its child visual. The shadow is its own sprite.
    static Effects::DropShadow* CreateOrGetShadow(QQuickItem* host);
    // Opacity, blur radius and offset animate together; a text, image or
    // shape masking element lends the shadow its alpha.
    static QAbstractAnimation* StartDropShadowBlurRadiusAnimation(
        Effects::DropShadow* shadow, QColor shadowColor, std::optional<QVector3D> shadowOffset = std::nullopt,
        std::optional<float> startShadowOpacity = std::nullopt, float endShadowOpacity = 1,
        std::optional<float> startBlurRadius = std::nullopt, float endBlurRadius = 16, int duration = 800,
        QQuickItem* maskingElement = nullptr, Completed completed = {});
    // Blur radius and offset back to zero; the opacity stays.
    static QAbstractAnimation* StopDropShadowBlurRadiusAnimation(Effects::DropShadow* shadow, int duration = 400,
                                                                 Completed completed = {});
    // The element's child visual (a blur or a shadow), if any.
    static QQuickItem* ChildVisual(QQuickItem* element);
    static QQuickItem* GetChildVisual(QQuickItem* host) { return ChildVisual(host); }
    // Puts childVisual under host as its child visual; an earlier one is
    // deleted. None clears it.
    static void SetChildVisual(QQuickItem* host, QQuickItem* childVisual);
    static void ClearChildVisual(QQuickItem* host);
    // A new empty visual the element's size, set as its child visual.
    static QQuickItem* ContainerVisual(QQuickItem* element);

    // Transparent, toColor at 400 ms, transparent at 1200 ms, after delay,
    // on the target's "color" (black when toColor is all zero).
    static QAbstractAnimation* StartColorHighlightAnimation(QObject* target, QColor toColor = QColor::fromRgba(0u), int delay = 300);

    static QEasingCurve EaseInCubic();
    static QEasingCurve EaseOutCubic();
    static QEasingCurve EaseInOutCubic();
    static QEasingCurve EaseInSine();
    static QEasingCurve EaseOutSine();
    static QEasingCurve EaseInOutSine();
    static QEasingCurve EaseOutExpo();
    static QEasingCurve EaseOutExpo2();
    static QEasingCurve CubicBezier(QPointF controlPoint1, QPointF controlPoint2);
};

} // namespace Kestrova::Shared::Canvas::Extensions
