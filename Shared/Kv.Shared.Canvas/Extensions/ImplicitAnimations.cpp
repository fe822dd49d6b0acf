/*
 * Replays changes to a QQuickItem's properties as QPropertyAnimations. Install puts one object
 * under the item, and Of finds it again through its object name. The constructor records starting
 * values and connects change signals to OnChanged, which takes the old value from _last, the new
 * one from the item, and keeps the animation in _running.
 */
#include "Kv.Shared.Canvas/Extensions/ImplicitAnimations.h"

#include <QPauseAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Extensions {

namespace {

constexpr auto CollectionName = "KvImplicitAnimations";

// A property outside these seven names gets no connection, so its changes are never replayed.
template <typename Handler>
void ConnectChange(QQuickItem* item, const QByteArray& property, QObject* context, Handler handler)
{
    if (property == "opacity")
        QObject::connect(item, &QQuickItem::opacityChanged, context, handler);
    else if (property == "x")
        QObject::connect(item, &QQuickItem::xChanged, context, handler);
    else if (property == "y")
        QObject::connect(item, &QQuickItem::yChanged, context, handler);
    else if (property == "scale")
        QObject::connect(item, &QQuickItem::scaleChanged, context, handler);
    else if (property == "width")
        QObject::connect(item, &QQuickItem::widthChanged, context, handler);
    else if (property == "height")
        QObject::connect(item, &QQuickItem::heightChanged, context, handler);
    else if (property == "rotation")
        QObject::connect(item, &QQuickItem::rotationChanged, context, handler);
}

} // namespace

ImplicitAnimations::ImplicitAnimations(QQuickItem* item, QList<Entry> entries)
    : QObject(item), _item(item), _entries(std::move(entries))
{
    setObjectName(QString::fromLatin1(CollectionName));
    for (qsizetype i = 0; i < _entries.size(); ++i) {
        for (const QByteArray& property : _entries[i].Properties) {
            // The change signals carry no old value, so the first replay needs this one to start
            // from.
            _last.insert(property, item->property(property.constData()));
            // Captures the index and looks the entry up at call time; _entries keeps its size
            // after construction, so the index stays valid.
            ConnectChange(item, property, this, [this, i, property] { OnChanged(_entries[i], property); });
        }
    }
}

ImplicitAnimations* ImplicitAnimations::Install(QQuickItem* item, QList<Entry> entries)
{
    // Deleted first, so Of has a single match and the old connections end. Deleting null is
    // harmless, but item itself must not be null.
    delete Of(item);
    return new ImplicitAnimations(item, std::move(entries));
}

ImplicitAnimations* ImplicitAnimations::Of(const QQuickItem* item)
{
    return item ? item->findChild<ImplicitAnimations*>(QString::fromLatin1(CollectionName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

QStringList ImplicitAnimations::Names() const
{
    QStringList names;
    for (const Entry& entry : _entries)
        names.append(entry.Name);
    return names;
}

QPropertyAnimation* ImplicitAnimations::Running(const QByteArray& property) const
{
    QPropertyAnimation* animation = _running.value(property);
    return animation && animation->state() != QAbstractAnimation::Stopped ? animation : nullptr;
}

void ImplicitAnimations::OnChanged(const Entry& entry, const QByteArray& property)
{
    if (!_item)
        return;
    const QVariant now = _item->property(property.constData());
    const QVariant before = _last.value(property);
    // Stored before the replay check, so _last follows the replay's own steps: if opacity is set
    // to 0 while a replay shows 0.4, the next one runs from 0.4 to 0.
    _last.insert(property, now);
    // A change made by the replay itself is not replayed again.
    if (QPropertyAnimation* running = Running(property); running && running->currentValue() == now)
        return;
    if (QPropertyAnimation* running = Running(property))
        running->stop();
    auto* animation = new QPropertyAnimation(_item, property, this);
    animation->setStartValue(before);
    animation->setEndValue(now);
    // In milliseconds: a negative duration becomes 0 and a fraction is cut, 16.9 to 16.
    animation->setDuration(static_cast<int>(std::max(0.0, entry.Duration)));
    if (entry.Easing)
        animation->setEasingCurve(*entry.Easing);
    _running.insert(property, animation);
    // The new value shows only through the replay: start from the old one.
    animation->setCurrentTime(0);
    if (entry.Delay > 0) {
        auto* group = new QSequentialAnimationGroup(this);
        group->addPause(static_cast<int>(entry.Delay));
        // The group becomes the animation's parent, so deleting the group when it stops deletes
        // both.
        group->addAnimation(animation);
        group->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

} // namespace Kestrova::Shared::Canvas::Extensions
