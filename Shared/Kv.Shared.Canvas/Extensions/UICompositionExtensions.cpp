/*
 * Builds Qt animations for the opacity, offset, scale, size, rotation, clip and colour of scene
 * items. The Start methods turn their arguments into parts and hand them to one batch function,
 * which adds the delay, ties the batch to its owner, reports completion and starts it. Offset,
 * scale and rotation parts write to transform objects obtained from the element's visual, while
 * opacity and size are written to the element itself. Implicit and fluid visibility animations are
 * not started here: they are described or filled in, then left to the object installed on the
 * element.
 */
#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QMetaEnum>
#include <QParallelAnimationGroup>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <algorithm>

namespace Kestrova::Shared::Canvas::Extensions {

using Diagnostics::InvalidOperationException;
using Diagnostics::Logging::Logger;

namespace {

int Milliseconds(double duration)
{
    // Converting an out-of-range double to int is undefined, so the value is clamped first: -5
    // becomes 0, and anything above the largest int becomes 2147483647. Fractions of a millisecond
    // are cut off.
    return static_cast<int>(std::clamp(duration, 0.0, 2147483647.0));
}

// Without from, no start value is set, and Qt takes the property's value at the moment the
// animation starts running, which is after a delay. The animation has no parent yet, so the caller
// must add it to a group that will own it. An iterations value of -1 repeats until stopped.
QPropertyAnimation* Part(QObject* target, const char* property, std::optional<double> from, double to, double duration,
                         const std::optional<QEasingCurve>& easing, int iterations = 1)
{
    auto* animation = new QPropertyAnimation(target, property);
    if (from)
        animation->setStartValue(*from);
    animation->setEndValue(to);
    animation->setDuration(Milliseconds(duration));
    if (easing)
        animation->setEasingCurve(*easing);
    animation->setLoopCount(iterations);
    return animation;
}

QAbstractAnimation* Delayed(QAbstractAnimation* animation, int delay)
{
    // Without a delay the animation comes back unwrapped. Otherwise the returned sequence owns it,
    // and callers must use the result rather than the pointer they passed in.
    if (delay <= 0)
        return animation;
    auto* sequence = new QSequentialAnimationGroup();
    sequence->addPause(delay);
    sequence->addAnimation(animation);
    return sequence;
}

// One call's animations form one batch: a parallel group whose end calls
// completed once.
QAbstractAnimation* StartBatch(QObject* owner, const QList<QAbstractAnimation*>& parts, int delay,
                               const UICompositionExtensions::Completed& completed)
{
    auto* batch = new QParallelAnimationGroup();
    // Null parts are skipped; the group takes ownership of the others.
    for (QAbstractAnimation* part : parts)
        if (part)
            batch->addAnimation(part);
    // The delay wraps the whole group, not its parts, so for instance x and y start together.
    QAbstractAnimation* top = Delayed(batch, delay);
    // The owner's destruction ends the batch too, so a running animation does not outlive its
    // element.
    top->setParent(owner);
    // Connected before the start, because a batch of zero length can finish while it is being
    // started. An empty callback is left out.
    if (completed)
        QObject::connect(top, &QAbstractAnimation::finished, top, completed);
    // The batch deletes itself once it stops, so the returned pointer must not be kept beyond that
    // unless it is guarded, for example by a QPointer.
    top->start(QAbstractAnimation::DeleteWhenStopped);
    return top;
}

const char* TranslationProperty(AnimationAxis axis)
{
    switch (axis) {
    case AnimationAxis::X:
        return "x";
    case AnimationAxis::Y:
        return "y";
    case AnimationAxis::Z:
        break;
    }
    // Null is the signal for a Z axis; callers must test it before they build a part, since it is
    // no usable property name.
    return nullptr;
}

const char* ScaleProperty(AnimationAxis axis)
{
    switch (axis) {
    case AnimationAxis::X:
        return "xScale";
    case AnimationAxis::Y:
        return "yScale";
    case AnimationAxis::Z:
        break;
    }
    return nullptr;
}

const char* InsetProperty(ClipAnimationDirection direction)
{
    switch (direction) {
    case ClipAnimationDirection::Top:
        return "topInset";
    case ClipAnimationDirection::Bottom:
        return "bottomInset";
    case ClipAnimationDirection::Left:
        return "leftInset";
    case ClipAnimationDirection::Right:
        return "rightInset";
    }
    // A direction outside the enumeration is treated as Top, so the result is never null.
    return "topInset";
}

// A scene has no depth: a Z component has nothing to move.
QAbstractAnimation* NoDepth(const char* what)
{
    // The calling Start method passes this null on to its own caller. No batch exists in that
    // case, so completed is not called.
    Logger::AsWarning(QStringLiteral("A %1 animation on the Z axis has nothing to animate").arg(QLatin1String(what))).Write();
    return nullptr;
}

} // namespace

QAbstractAnimation* UICompositionExtensions::StartOpacityAnimation(QQuickItem* element, std::optional<float> from, float to,
                                                                   double duration, int delay, std::optional<QEasingCurve> easing,
                                                                   Completed completed, int iterations)
{
    // An empty from stays empty here, which lets the fade begin at the current opacity instead of
    // jumping.
    std::optional<double> start;
    if (from)
        start = *from;
    return StartBatch(element, {Part(element, "opacity", start, to, duration, easing, iterations)}, delay, completed);
}

QAbstractAnimation* UICompositionExtensions::StartOffsetAnimation(QQuickItem* element, AnimationAxis axis, std::optional<float> from,
                                                                  float to, double duration, int delay,
                                                                  std::optional<QEasingCurve> easing, Completed completed,
                                                                  int iterations)
{
    const char* property = TranslationProperty(axis);
    // Checked before Visual(element) is called, so a Z request does not touch the element's
    // visual.
    if (!property)
        return NoDepth("offset");
    std::optional<double> start;
    if (from)
        start = *from;
    return StartBatch(element, {Part(Visual(element)->Translation(), property, start, to, duration, easing, iterations)}, delay,
                      completed);
}

QAbstractAnimation* UICompositionExtensions::StartOffsetAnimation(QQuickItem* element, std::optional<QVector2D> from,
                                                                  std::optional<QVector2D> to, double duration, int delay,
                                                                  std::optional<QEasingCurve> easing, Completed completed,
                                                                  int iterations)
{
    // Without a target the element returns to its untranslated place.
    const QVector2D end = to.value_or(QVector2D(0, 0));
    QObject* translate = Visual(element)->Translation();
    std::optional<double> fromX;
    std::optional<double> fromY;
    // from gives both axes a start value or neither; one axis alone cannot be left at its current
    // value.
    if (from) {
        fromX = from->x();
        fromY = from->y();
    }
    // Equal duration and easing keep both parts at the same fraction, so the element moves in a
    // straight line. Being in one batch, they call completed once, not once per axis.
    return StartBatch(element,
                      {Part(translate, "x", fromX, end.x(), duration, easing, iterations),
                       Part(translate, "y", fromY, end.y(), duration, easing, iterations)},
                      delay, completed);
}

QAbstractAnimation* UICompositionExtensions::StartScaleAnimation(QQuickItem* element, AnimationAxis axis, std::optional<float> from,
                                                                 float to, double duration, int delay,
                                                                 std::optional<QEasingCurve> easing, Completed completed,
                                                                 int iterations)
{
    const char* property = ScaleProperty(axis);
    if (!property)
        return NoDepth("scale");
    std::optional<double> start;
    if (from)
        start = *from;
    return StartBatch(element, {Part(Visual(element)->ScaleTransform(), property, start, to, duration, easing, iterations)},
                      delay, completed);
}

QAbstractAnimation* UICompositionExtensions::StartScaleAnimation(QQuickItem* element, std::optional<QVector2D> from,
                                                                 std::optional<QVector2D> to, double duration, int delay,
                                                                 std::optional<QEasingCurve> easing, Completed completed,
                                                                 int iterations)
{
    // Factor 1 on both axes is the unscaled state, so leaving out the target means returning to
    // it.
    const QVector2D end = to.value_or(QVector2D(1, 1));
    QObject* scale = Visual(element)->ScaleTransform();
    std::optional<double> fromX;
    std::optional<double> fromY;
    if (from) {
        fromX = from->x();
        fromY = from->y();
    }
    return StartBatch(element,
                      {Part(scale, "xScale", fromX, end.x(), duration, easing, iterations),
                       Part(scale, "yScale", fromY, end.y(), duration, easing, iterations)},
                      delay, completed);
}

QAbstractAnimation* UICompositionExtensions::StartSizeAnimation(QQuickItem* element, std::optional<QVector2D> from,
                                                                std::optional<QVector2D> to, double duration, int delay,
                                                                std::optional<QEasingCurve> easing, Completed completed,
                                                                int iterations)
{
    const QVector2D end = to.value_or(QVector2D(1, 1));
    std::optional<double> fromWidth;
    std::optional<double> fromHeight;
    if (from) {
        fromWidth = from->x();
        fromHeight = from->y();
    }
    // These are the element's own width and height, not a scale factor, so anchors and bindings
    // that depend on them follow along during the animation.
    return StartBatch(element,
                      {Part(element, "width", fromWidth, end.x(), duration, easing, iterations),
                       Part(element, "height", fromHeight, end.y(), duration, easing, iterations)},
                      delay, completed);
}

Types::Geometry::Matrix2D UICompositionExtensions::GetCompositionTransform(QQuickItem* element)
{
    Diagnostics::Guard::IsNotNull(element, "element");
    // Into the parent, then back by the element's place there.
    const QTransform toParent = element->itemTransform(element->parentItem(), nullptr);
    // Qt applies the left factor first, so the shift happens in the parent's coordinates. An
    // untransformed element at (10, 20) has its corner mapped to (10, 20) and then back to (0, 0),
    // which leaves the identity; only scale, rotation and extra translation remain.
    return UIExtensions::ToPortable(toParent * QTransform::fromTranslate(-element->x(), -element->y()));
}

QAbstractAnimation* UICompositionExtensions::StartRotationAnimation(QQuickItem* element, std::optional<QPointF> centerPoint,
                                                                    std::optional<float> from, float to, double duration, int delay,
                                                                    std::optional<QEasingCurve> easing, Completed completed,
                                                                    int iterations)
{
    CompositionVisual* visual = Visual(element);
    // The default pivot is the middle of the top edge: (100, 0) for a width of 200. It is computed
    // from the width at the time of the call, before any delay, and is set before the batch starts
    // so that the first step already turns about it.
    visual->SetCenterPoint(centerPoint.value_or(QPointF(element->width() / 2, 0)));
    std::optional<double> start;
    if (from)
        start = *from;
    return StartBatch(element, {Part(visual->RotationTransform(), "angle", start, to, duration, easing, iterations)}, delay,
                      completed);
}

QAbstractAnimation* UICompositionExtensions::StartClipAnimation(QQuickItem* element, ClipAnimationDirection direction, float to,
                                                                double duration, int delay, std::optional<QEasingCurve> easing,
                                                                Completed completed)
{
    CompositionVisual* visual = Visual(element);
    // The visual gets the element's current size before the clip is set up. The overload for a
    // visual cannot do this and checks the size instead.
    visual->SetSize(element->size());
    visual->EnsureClip();
    // No start value is given, so a new clip animation continues from the inset the visual has at
    // that time.
    return StartBatch(element, {Part(visual, InsetProperty(direction), std::nullopt, to, duration, easing)}, delay, completed);
}

QAbstractAnimation* UICompositionExtensions::StartClipAnimation(CompositionVisual* visual, ClipAnimationDirection direction, float to,
                                                                double duration, int delay, std::optional<QEasingCurve> easing,
                                                                Completed completed)
{
    // Here the caller must have sized the visual beforehand; a zero width or height throws before
    // any clip is set up or animation created.
    if (visual->Size().width() == 0 || visual->Size().height() == 0)
        throw InvalidOperationException("The visual is not properly sized.");
    visual->EnsureClip();
    // The visual's item owns the batch, as the element does in the other overload.
    return StartBatch(visual->Item(), {Part(visual, InsetProperty(direction), std::nullopt, to, duration, easing)}, delay,
                      completed);
}

QAbstractAnimation* UICompositionExtensions::StartShakeAnimation(QQuickItem* element, AnimationAxis axis, float shakeDistance,
                                                                 double duration, int delay, Completed completed)
{
    const char* property = TranslationProperty(axis);
    if (!property)
        return NoDepth("shake");
    // There is no key at step 0, so the shake sets out from the current translation. With a
    // distance of 10 and a duration of 500 ms it reaches -10 at 200 ms, 10 at 350 ms, -5 at 450 ms
    // and 0 at 500 ms.
    auto* shake = new QPropertyAnimation(Visual(element)->Translation(), property);
    shake->setDuration(Milliseconds(duration));
    const double d = shakeDistance;
    shake->setKeyValueAt(0.4, -d);
    shake->setKeyValueAt(0.7, d);
    shake->setKeyValueAt(0.9, -d * 0.5);
    // The last key is 0, not the starting value, so a translation set earlier is gone after the
    // shake.
    shake->setKeyValueAt(1.0, 0.0);
    return StartBatch(element, {shake}, delay, completed);
}

QAbstractAnimation* UICompositionExtensions::StartScaleOvershootAnimation(QQuickItem* element, std::optional<QVector2D> from,
                                                                          std::optional<QVector2D> to, float overshootTime,
                                                                          float overshootPercent, double duration, int delay,
                                                                          Completed completed, int iterations)
{
    QObject* scale = Visual(element)->ScaleTransform();
    const QVector2D end = to.value_or(QVector2D(1, 1));
    // The overshoot is calculated from the start, so a missing from cannot be left for Qt to fill
    // in. The current scale is read now, before the delay, and later changes to it are not taken
    // into account.
    const QVector2D start = from.value_or(QVector2D(scale->property("xScale").toFloat(), scale->property("yScale").toFloat()));
    // The overshoot goes past the target in the direction of travel: from 0 to 1 with 0.25 gives
    // 1.25, and from 2 to 1 gives 0.75.
    const QVector2D overshoot = end + overshootPercent * (end - start);
    // The clamp keeps both segment lengths from going negative. With a time of 0.75 and a duration
    // of 400 ms, the first segment takes 300 ms and the second 100 ms.
    const double time = std::clamp(static_cast<double>(overshootTime), 0.0, 1.0);

    // One animation runs over the vector and writes both factors at each step, so the axes cannot
    // drift apart. With scale as the connection's context, the lambda is no longer called once
    // that object is destroyed.
    auto segment = [scale](QVector2D a, QVector2D b, double length, const QEasingCurve& easing) {
        auto* animation = new QVariantAnimation();
        animation->setStartValue(a);
        animation->setEndValue(b);
        animation->setDuration(Milliseconds(length));
        animation->setEasingCurve(easing);
        QObject::connect(animation, &QVariantAnimation::valueChanged, scale, [scale](const QVariant& value) {
            const auto v = value.value<QVector2D>();
            scale->setProperty("xScale", v.x());
            scale->setProperty("yScale", v.y());
        });
        return animation;
    };
    auto* sequence = new QSequentialAnimationGroup();
    sequence->addAnimation(segment(start, overshoot, duration * time, CubicBezier({0.645, 0.045}, {0.355, 1.0})));
    sequence->addAnimation(segment(overshoot, end, duration * (1 - time), QEasingCurve(QEasingCurve::Linear)));
    // The loop count applies to the pair, so each repetition goes back to start and overshoots
    // again.
    sequence->setLoopCount(iterations);
    return StartBatch(element, {sequence}, delay, completed);
}

// Expects a single member, not a combination. The properties named here belong to the element
// itself, so an Offset entry concerns its real x and y, unlike StartOffsetAnimation, which moves
// the visual's translation.
std::optional<ImplicitAnimations::Entry> UICompositionExtensions::CreateAnimationByType(VisualPropertyType type, double duration,
                                                                                        double delay,
                                                                                        std::optional<QEasingCurve> easing)
{
    QList<QByteArray> properties;
    switch (type) {
    case VisualPropertyType::Opacity:
        properties = {"opacity"};
        break;
    case VisualPropertyType::Offset:
        properties = {"x", "y"};
        break;
    case VisualPropertyType::Scale:
        properties = {"scale"};
        break;
    case VisualPropertyType::Size:
        properties = {"width", "height"};
        break;
    case VisualPropertyType::RotationAngleInDegrees:
        properties = {"rotation"};
        break;
    default:
        // None, All and combined flags have no entry of their own.
        return std::nullopt;
    }
    // The name is the enumerator's own key, such as "Opacity", so renaming an enumerator changes
    // the entry's name.
    return ImplicitAnimations::Entry{QString::fromLatin1(QMetaEnum::fromType<VisualPropertyType>().valueToKey(static_cast<int>(type))),
                                     properties, duration, delay, easing};
}

ImplicitAnimations* UICompositionExtensions::EnableImplicitAnimation(QQuickItem* element, VisualPropertyType typeToAnimate,
                                                                     double duration, double delay,
                                                                     std::optional<QEasingCurve> easing)
{
    QList<ImplicitAnimations::Entry> entries;
    // None and All are in the list but add nothing, because CreateAnimationByType returns no entry
    // for them. A combination is thus split into one entry for each property type it contains.
    for (VisualPropertyType member : {VisualPropertyType::None, VisualPropertyType::Opacity, VisualPropertyType::Offset,
                                      VisualPropertyType::Scale, VisualPropertyType::Size,
                                      VisualPropertyType::RotationAngleInDegrees, VisualPropertyType::All}) {
        if (!HasFlag(typeToAnimate, member))
            continue;
        if (auto entry = CreateAnimationByType(member, duration, delay, easing))
            entries.append(*entry);
    }
    return ImplicitAnimations::Install(element, std::move(entries));
}

FluidVisibility* UICompositionExtensions::EnableFluidVisibilityAnimation(QQuickItem* element, std::optional<AnimationAxis> axis,
                                                                         float showFromOffset, float hideToOffset,
                                                                         std::optional<QPointF> centerPoint, float showFromScale,
                                                                         float hideToScale, float showDuration, float hideDuration,
                                                                         int showDelay, int hideDelay, bool animateOpacity)
{
    CompositionVisual* visual = Visual(element);
    const char* offsetProperty = axis ? TranslationProperty(*axis) : nullptr;
    // Both a missing axis and Z give a null property name. Zeroing the offsets makes the tests
    // further down skip the translation parts, so the null never reaches Part.
    if (!offsetProperty && (showFromOffset != 0 || hideToOffset != 0)) {
        Logger::AsWarning("Fluid visibility offsets need an axis; they are ignored").Write();
        showFromOffset = 0;
        hideToOffset = 0;
    }
    FluidVisibility* fluid = FluidVisibility::Install(element);
    QParallelAnimationGroup* hide = fluid->HideAnimation();
    // Each part carries its own delay inside the group, unlike a batch, where the delay comes
    // before the whole group.
    auto addHide = [&](QAbstractAnimation* part) { hide->addAnimation(Delayed(part, hideDelay)); };
    // The hide parts have no start value, so hiding proceeds from whatever opacity, offset and
    // scale the element has then.
    if (animateOpacity)
        addHide(Part(element, "opacity", std::nullopt, 0, hideDuration, std::nullopt));
    // An offset of 0 and a scale of 1 are the resting values and serve as "do not animate".
    if (hideToOffset != 0)
        addHide(Part(visual->Translation(), offsetProperty, std::nullopt, hideToOffset, hideDuration, std::nullopt));
    if (centerPoint)
        visual->SetCenterPoint(*centerPoint);
    if (hideToScale != 1) {
        addHide(Part(visual->ScaleTransform(), "xScale", std::nullopt, hideToScale, hideDuration, std::nullopt));
        addHide(Part(visual->ScaleTransform(), "yScale", std::nullopt, hideToScale, hideDuration, std::nullopt));
    }
    QParallelAnimationGroup* show = fluid->ShowAnimation();
    auto addShow = [&](QAbstractAnimation* part) { show->addAnimation(Delayed(part, showDelay)); };
    // The fade-in starts from the current opacity, while the offset and scale parts below jump to
    // their given start values and run to the resting state.
    if (animateOpacity)
        addShow(Part(element, "opacity", std::nullopt, 1, showDuration, std::nullopt));
    if (showFromOffset != 0)
        addShow(Part(visual->Translation(), offsetProperty, showFromOffset, 0, showDuration, std::nullopt));
    if (showFromScale != 1) {
        addShow(Part(visual->ScaleTransform(), "xScale", showFromScale, 1, showDuration, std::nullopt));
        addShow(Part(visual->ScaleTransform(), "yScale", showFromScale, 1, showDuration, std::nullopt));
    }
    return fluid;
}

QAbstractAnimation* UICompositionExtensions::StartColorHighlightAnimation(QObject* target, QColor toColor, int delay)
{
    // Only transparent black, with all four channels 0, is replaced, as it would make the
    // highlight invisible. Another colour with zero alpha is kept as it is.
    if (toColor.rgba() == 0)
        toColor = QColor(Qt::black);
    auto* highlight = new QPropertyAnimation(target, "color");
    highlight->setDuration(1200);
    highlight->setKeyValueAt(0.0, QColor(Qt::transparent));
    // The colour builds up during the first 400 ms and fades over the remaining 800 ms. It ends
    // transparent, so the colour the target had before is not restored.
    highlight->setKeyValueAt(400.0 / 1200.0, toColor);
    highlight->setKeyValueAt(1.0, QColor(Qt::transparent));
    return StartBatch(target, {highlight}, delay, {});
}

QEasingCurve UICompositionExtensions::CubicBezier(QPointF controlPoint1, QPointF controlPoint2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) by itself, and Qt requires the last segment to end at (1, 1). In
    // the control points, x is the fraction of time and y the fraction of progress.
    curve.addCubicBezierSegment(controlPoint1, controlPoint2, QPointF(1, 1));
    return curve;
}

// The first control point sets the initial speed: 0.055 / 0.55 means a tenth of the average. An
// ease-out curve starts fast instead, EaseOutCubic at 0.61 / 0.215, about 2.8 times the average,
// and its second point at height 1 brings it to rest.
QEasingCurve UICompositionExtensions::EaseInCubic() { return CubicBezier({0.55, 0.055}, {0.675, 0.19}); }
QEasingCurve UICompositionExtensions::EaseOutCubic() { return CubicBezier({0.215, 0.61}, {0.355, 1.0}); }
QEasingCurve UICompositionExtensions::EaseInOutCubic() { return CubicBezier({0.645, 0.045}, {0.355, 1.0}); }
QEasingCurve UICompositionExtensions::EaseInSine() { return CubicBezier({0.47, 0.0}, {0.745, 0.715}); }
QEasingCurve UICompositionExtensions::EaseOutSine() { return CubicBezier({0.39, 0.575}, {0.565, 1.0}); }
QEasingCurve UICompositionExtensions::EaseInOutSine() { return CubicBezier({0.445, 0.05}, {0.55, 0.95}); }
QEasingCurve UICompositionExtensions::EaseOutExpo() { return CubicBezier({0.14, 1.0}, {0.34, 1.0}); }
QEasingCurve UICompositionExtensions::EaseOutExpo2() { return CubicBezier({0.14, 0.6}, {0.9, 1.0}); }

} // namespace Kestrova::Shared::Canvas::Extensions
