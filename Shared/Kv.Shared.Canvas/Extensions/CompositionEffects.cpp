// The blur and shadow helpers of UICompositionExtensions.
#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <algorithm>

namespace Kestrova::Shared::Canvas::Extensions {

using Effects::BackdropBlur;
using Effects::BlendEffectMode;
using Effects::DropShadow;

namespace {

// The dynamic property on the host that names its current child visual; SetChildVisual writes it
// and ChildVisual reads it.
constexpr char ChildVisualProperty[] = "_kvChildVisual";
constexpr char EffectBatchName[] = "_kvEffectBatch";

// True for transparent black alone, which the blur helpers take as "no colour given". Transparent
// white (00FFFFFF) still counts as a real colour.
bool IsAllZero(QColor color)
{
    return color.rgba() == 0u;
}

QColor DarkGray()
{
    return QColor(0xA9, 0xA9, 0xA9);
}

// Without a from value the start stays unset, and Qt then begins at the value the property has
// when the animation starts. A negative duration counts as 0, which jumps to the end value.
QPropertyAnimation* Part(QObject* target, const char* property, const std::optional<QVariant>& from, const QVariant& to,
                         int duration)
{
    auto* animation = new QPropertyAnimation(target, property);
    if (from)
        animation->setStartValue(*from);
    animation->setEndValue(to);
    animation->setDuration(std::max(0, duration));
    return animation;
}

// One call's effect animations as one group owned by the target; it takes
// over from the target's running one, which stops without completing.
QAbstractAnimation* StartEffectBatch(QObject* target, const QList<QAbstractAnimation*>& parts,
                                     const UICompositionExtensions::Completed& completed)
{
    // The old group must stop before the new one starts, or both would write the same properties.
    // Its properties stay where they were, and parts without a start value go on from there.
    for (auto* running : target->findChildren<QAbstractAnimation*>(QLatin1String(EffectBatchName), Qt::FindDirectChildrenOnly))
        running->stop();
    auto* batch = new QParallelAnimationGroup(target);
    batch->setObjectName(QLatin1String(EffectBatchName));
    // The group takes ownership of each part, so the parts are deleted with it.
    for (QAbstractAnimation* part : parts)
        batch->addAnimation(part);
    // Connected before start, because a group of duration 0 finishes inside start() and its
    // completion would otherwise be missed.
    if (completed)
        QObject::connect(batch, &QAbstractAnimation::finished, batch, completed);
    // The group deletes itself once it stops, so callers should not keep the returned pointer
    // beyond that without tracking it.
    batch->start(QAbstractAnimation::DeleteWhenStopped);
    return batch;
}

} // namespace

void UICompositionExtensions::SetChildVisual(QQuickItem* host, QQuickItem* childVisual)
{
    if (!host)
        return;
    // A host has one visual at a time. The old one is deleted later rather than here, so code
    // still running in it can return first; passing the current visual again keeps it.
    if (QQuickItem* old = ChildVisual(host); old && old != childVisual)
        old->deleteLater();
    if (childVisual && childVisual->parentItem() != host)
        childVisual->setParentItem(host);
    // Stored as QObject*, the type ChildVisual reads back. A null visual stores a null pointer,
    // which reads as no visual.
    host->setProperty(ChildVisualProperty, QVariant::fromValue(static_cast<QObject*>(childVisual)));
}

void UICompositionExtensions::ClearChildVisual(QQuickItem* host)
{
    SetChildVisual(host, nullptr);
}

// Makes a new container on each call, and the element's former visual is deleted in its favour.
QQuickItem* UICompositionExtensions::ContainerVisual(QQuickItem* element)
{
    if (!element)
        return nullptr;
    auto* container = new QQuickItem(element);
    container->setParentItem(element);
    container->setSize(element->size());
    // The container is the connection's context, so the lambda is disconnected when the container
    // is destroyed and never touches a dead one.
    QObject::connect(element, &QQuickItem::widthChanged, container, [element, container] { container->setWidth(element->width()); });
    QObject::connect(element, &QQuickItem::heightChanged, container, [element, container] { container->setHeight(element->height()); });
    SetChildVisual(element, container);
    return container;
}

QQuickItem* UICompositionExtensions::ChildVisual(QQuickItem* element)
{
    if (!element)
        return nullptr;
    auto* visual = qobject_cast<QQuickItem*>(element->property(ChildVisualProperty).value<QObject*>());
    // Only a child still under the element counts (a deleted one is gone
    // from its children).
    return visual && element->childItems().contains(visual) ? visual : nullptr;
}

BackdropBlur* UICompositionExtensions::SetupImageBlurProperties(QQuickItem* image, float blurAmount, BlendEffectMode blendEffectMode,
                                                                QColor tint)
{
    if (!image)
        return nullptr;
    // An unset tint becomes white here, whereas the animations below fall back to dark gray.
    if (IsAllZero(tint))
        tint = Qt::white;
    auto* blur = new BackdropBlur(image, blurAmount, blendEffectMode, tint);
    // Takes the image's single visual slot, so a shadow or container already there is removed.
    SetChildVisual(image, blur);
    return blur;
}

QAbstractAnimation* UICompositionExtensions::StartImageBlurAnimation(BackdropBlur* brush, float startBlurAmount, float endBlurAmount,
                                                                     QColor startTint, QColor endTint, int duration, Completed completed)
{
    if (!brush)
        return nullptr;
    if (IsAllZero(endTint))
        endTint = DarkGray();
    // An unset start tint animates from the brush's present tint, while the blur amount always
    // starts at the given value.
    std::optional<QVariant> fromTint;
    if (!IsAllZero(startTint))
        fromTint = QVariant(startTint);
    return StartEffectBatch(brush,
                            {Part(brush, "blurAmount", QVariant(double(startBlurAmount)), double(endBlurAmount), duration),
                             Part(brush, "tintColor", fromTint, endTint, duration)},
                            completed);
}

// Animates to the given amount and tint rather than halting: with no start values, both parts go
// on from wherever a running batch had brought them.
QAbstractAnimation* UICompositionExtensions::StopImageBlurAnimation(BackdropBlur* brush, float blurAmount, QColor tint, int duration,
                                                                    Completed completed)
{
    if (!brush)
        return nullptr;
    if (IsAllZero(tint))
        tint = DarkGray();
    // Always a batch: its end stops both animations before completed runs.
    return StartEffectBatch(brush,
                            {Part(brush, "blurAmount", std::nullopt, double(blurAmount), duration),
                             Part(brush, "tintColor", std::nullopt, tint, duration)},
                            completed);
}

DropShadow* UICompositionExtensions::CreateOrGetShadow(QQuickItem* host)
{
    if (!host)
        return nullptr;
    // A visual of another kind, such as a BackdropBlur, is left in place and the result is null.
    // The shadow animations below accept that null and return null in turn.
    if (QQuickItem* visual = ChildVisual(host))
        return qobject_cast<DropShadow*>(visual);
    auto* shadow = new DropShadow(host);
    SetChildVisual(host, shadow);
    return shadow;
}

QAbstractAnimation* UICompositionExtensions::StartDropShadowBlurRadiusAnimation(
    DropShadow* shadow, QColor shadowColor, std::optional<QVector3D> shadowOffset, std::optional<float> startShadowOpacity,
    float endShadowOpacity, std::optional<float> startBlurRadius, float endBlurRadius, int duration, QQuickItem* maskingElement,
    Completed completed)
{
    if (!shadow)
        return nullptr;
    // The grab comes back later, so the animation starts with the shadow's former shape. The
    // result is ignored: an element that can't be grabbed leaves that shape as it is.
    if (maskingElement)
        shadow->SetMaskFrom(maskingElement);
    // The colour changes at once; only opacity, radius and offset are animated.
    shadow->SetColor(shadowColor);
    std::optional<QVariant> fromOpacity;
    if (startShadowOpacity)
        fromOpacity = QVariant(double(*startShadowOpacity));
    std::optional<QVariant> fromRadius;
    if (startBlurRadius)
        fromRadius = QVariant(double(*startBlurRadius));
    // A missing offset animates to zero instead of keeping the present one. Radius and offset
    // steps go through the shadow's setters, so each change of value marks its image for a new
    // blur, while opacity steps don't.
    return StartEffectBatch(shadow,
                            {Part(shadow, "opacity", fromOpacity, double(endShadowOpacity), duration),
                             Part(shadow, "blurRadius", fromRadius, double(endBlurRadius), duration),
                             Part(shadow, "offset", std::nullopt, shadowOffset.value_or(QVector3D()), duration)},
                            completed);
}

// Brings radius and offset to zero but has no opacity part. If it takes over from a running start
// batch, the opacity stays at the value reached by then.
QAbstractAnimation* UICompositionExtensions::StopDropShadowBlurRadiusAnimation(DropShadow* shadow, int duration, Completed completed)
{
    if (!shadow)
        return nullptr;
    return StartEffectBatch(shadow,
                            {Part(shadow, "blurRadius", std::nullopt, 0.0, duration),
                             Part(shadow, "offset", std::nullopt, QVector3D(), duration)},
                            completed);
}

} // namespace Kestrova::Shared::Canvas::Extensions
