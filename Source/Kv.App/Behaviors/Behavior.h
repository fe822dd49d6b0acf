#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QtQml/qqml.h>

namespace Kestrova::Behaviors {

// A piece of view logic attached to one element: subscribes in OnAttached,
// unsubscribes in OnDetaching. The element is held weakly.
class BehaviorBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* associatedObject READ AssociatedObjectBase NOTIFY associatedObjectChanged)

public:
    using QObject::QObject;
    ~BehaviorBase() override;

    QObject* AssociatedObjectBase() const { return _associated.data(); }
    // Attaching to another element detaches from the first. Returns false
    // when the element is of the wrong kind (nothing is attached).
    bool Attach(QObject* element);
    void Detach();

Q_SIGNALS:
    void associatedObjectChanged();

protected:
    virtual bool Accepts(QObject* element) const { return element != nullptr; }
    virtual void OnAttached() {}
    virtual void OnDetaching() {}

private:
    QPointer<QObject> _associated;
    QMetaObject::Connection _destroyed;
};

// A behaviour for elements of type T.
template <typename T>
class Behavior : public BehaviorBase
{
public:
    using BehaviorBase::BehaviorBase;
    T* AssociatedObject() const { return qobject_cast<T*>(AssociatedObjectBase()); }

protected:
    bool Accepts(QObject* element) const override { return qobject_cast<T*>(element) != nullptr; }
};

// `Interaction.behaviors: [ ... ]` on any element (import Kestrova.Behaviors).
class InteractionAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Kestrova::Behaviors::BehaviorBase> behaviors READ Behaviors)

public:
    explicit InteractionAttached(QObject* element) : QObject(element), _element(element) {}
    ~InteractionAttached() override;

    QQmlListProperty<BehaviorBase> Behaviors();
    const QList<QPointer<BehaviorBase>>& List() const { return _behaviors; }
    void Append(BehaviorBase* behavior);
    void Clear();

private:
    QObject* _element;
    QList<QPointer<BehaviorBase>> _behaviors;
};

class Interaction : public QObject
{
    Q_OBJECT
    QML_ATTACHED(InteractionAttached)

public:
    static InteractionAttached* qmlAttachedProperties(QObject* element);
    // The behaviours attached to the element, in markup order.
    static QList<BehaviorBase*> GetBehaviors(QObject* element);
    static void Register();
};

} // namespace Kestrova::Behaviors
