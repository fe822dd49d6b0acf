/*
 * Ties behaviors to an element and unties them again, and gives QML an attached list of them.
 * Appending to the list attaches a behavior to the list's element and clearing detaches it,
 * through Attach and Detach, which call the subclass's hooks and then announce the change.
 */
#include "Kv.App/Behaviors/Behavior.h"

#include <mutex>

namespace Kestrova::Behaviors {

BehaviorBase::~BehaviorBase()
{
    // The subclass part is gone by now, so its OnDetaching cannot run from here; a subclass with
    // something to undo calls Detach in its own destructor.
    if (_associated)
        Detach();
}

bool BehaviorBase::Attach(QObject* element)
{
    // A refused element leaves any earlier attachment as it was.
    if (!Accepts(element))
        return false;
    if (_associated == element)
        return true;
    if (_associated)
        Detach();
    // Set before OnAttached, whose overrides read the element back. Moving from one element to
    // another emits the signal twice, once in Detach and once below.
    _associated = element;
    _destroyed = connect(element, &QObject::destroyed, this, [this] {
        // The element is going: detach without it.
        disconnect(_destroyed);
        OnDetaching();
        _associated = nullptr;
        Q_EMIT associatedObjectChanged();
    });
    OnAttached();
    Q_EMIT associatedObjectChanged();
    return true;
}

void BehaviorBase::Detach()
{
    if (!_associated)
        return;
    // Otherwise the old element's later destruction would detach whatever is attached by then.
    disconnect(_destroyed);
    OnDetaching();
    _associated = nullptr;
    Q_EMIT associatedObjectChanged();
}

InteractionAttached::~InteractionAttached() { Clear(); }

QQmlListProperty<BehaviorBase> InteractionAttached::Behaviors()
{
    return QQmlListProperty<BehaviorBase>(
        this, nullptr,
        [](QQmlListProperty<BehaviorBase>* list, BehaviorBase* behavior) {
            static_cast<InteractionAttached*>(list->object)->Append(behavior);
        },
        [](QQmlListProperty<BehaviorBase>* list) -> qsizetype {
            return static_cast<InteractionAttached*>(list->object)->_behaviors.size();
        },
        [](QQmlListProperty<BehaviorBase>* list, qsizetype index) -> BehaviorBase* {
            return static_cast<InteractionAttached*>(list->object)->_behaviors.value(index).data();
        },
        [](QQmlListProperty<BehaviorBase>* list) { static_cast<InteractionAttached*>(list->object)->Clear(); });
}

void InteractionAttached::Append(BehaviorBase* behavior)
{
    if (!behavior)
        return;
    if (!behavior->parent())
        behavior->setParent(this);
    _behaviors.append(behavior);
    behavior->Attach(_element);
}

void InteractionAttached::Clear()
{
    // The list is emptied first, so code run by a Detach that reads it finds it already empty.
    const auto behaviors = std::exchange(_behaviors, {});
    for (const auto& behavior : behaviors) {
        if (behavior)
            behavior->Detach();
    }
}

InteractionAttached* Interaction::qmlAttachedProperties(QObject* element) { return new InteractionAttached(element); }

QList<BehaviorBase*> Interaction::GetBehaviors(QObject* element)
{
    Register();
    QList<BehaviorBase*> result;
    // With false the lookup creates no attached object, so an element without one gives an empty
    // list.
    if (auto* attached = qobject_cast<InteractionAttached*>(qmlAttachedPropertiesObject<Interaction>(element, false))) {
        for (const auto& behavior : attached->List()) {
            if (behavior)
                result.append(behavior.data());
        }
    }
    return result;
}

void Interaction::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterUncreatableType<Interaction>("Kestrova.Behaviors", 1, 0, "Interaction", QStringLiteral("attached only"));
        // List elements are checked against the declared base.
        qmlRegisterUncreatableType<BehaviorBase>("Kestrova.Behaviors", 1, 0, "Behavior", QStringLiteral("a base"));
    });
}

} // namespace Kestrova::Behaviors
