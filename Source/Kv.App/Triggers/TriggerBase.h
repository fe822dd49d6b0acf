#pragma once

#include "Kv.App/Actions/ActionBase.h"
#include "Kv.App/Behaviors/Behavior.h"

#include <QPointer>
#include <QQmlListProperty>

namespace Kestrova::Triggers {

// A behaviour that runs its actions, in order, when its element's event
// fires. Every action runs whatever an earlier one answered.
class TriggerBase : public Behaviors::BehaviorBase
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Kestrova::Actions::IAction> actions READ Actions)
    Q_CLASSINFO("DefaultProperty", "actions")

public:
    using BehaviorBase::BehaviorBase;
    QQmlListProperty<Actions::IAction> Actions();
    void AddAction(Actions::IAction* action);
    void InvokeActions(const QVariant& parameter);

private:
    QList<QPointer<Actions::IAction>> _actions;
};

// Runs on each check and uncheck of a check box; the parameter is null.
class OnCheckChanged : public TriggerBase
{
    Q_OBJECT

public:
    using TriggerBase::TriggerBase;

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnChanged();

private:
    QMetaObject::Connection _connection;
};

// Runs on each item click of a list, with the clicked item; attaching turns
// the list's item clicks on (detaching leaves them on).
class OnItemClick : public TriggerBase
{
    Q_OBJECT

public:
    using TriggerBase::TriggerBase;

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnElementItemClick(const QVariant& item);

private:
    QMetaObject::Connection _connection;
};

void RegisterTriggerTypes();

} // namespace Kestrova::Triggers
