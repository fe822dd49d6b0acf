/*
 * Connects an element's signal to a list of actions. Accepts looks for the signal by signature,
 * OnAttached connects it to a slot of the trigger, that slot calls InvokeActions, and OnDetaching
 * drops the stored connection. QML fills the list through the actions property, whose append goes
 * through AddAction just as code does.
 */
#include "Kv.App/Triggers/TriggerBase.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QtQml/qqml.h>

#include <exception>
#include <mutex>

namespace Kestrova::Triggers {

namespace {

Q_LOGGING_CATEGORY(triggersLog, "kv.triggers")

int TriggerSignalIndex(const QObject* element, const char* signature)
{
    // A null element counts as lacking the signal. The signature must be in normalised form,
    // without spaces or const references, to match.
    return element ? element->metaObject()->indexOfSignal(signature) : -1;
}

} // namespace

QQmlListProperty<Actions::IAction> TriggerBase::Actions()
{
    return QQmlListProperty<Actions::IAction>(
        this, nullptr,
        [](QQmlListProperty<Actions::IAction>* list, Actions::IAction* action) {
            static_cast<TriggerBase*>(list->object)->AddAction(action);
        },
        [](QQmlListProperty<Actions::IAction>* list) -> qsizetype {
            return static_cast<TriggerBase*>(list->object)->_actions.size();
        },
        [](QQmlListProperty<Actions::IAction>* list, qsizetype index) -> Actions::IAction* {
            // Gives null for an index out of range and also for an action destroyed since it was
            // added, which the count above still includes.
            return static_cast<TriggerBase*>(list->object)->_actions.value(index).data();
        },
        [](QQmlListProperty<Actions::IAction>* list) { static_cast<TriggerBase*>(list->object)->_actions.clear(); });
}

void TriggerBase::AddAction(Actions::IAction* action)
{
    if (!action)
        return;
    // Takes ownership only of an action without a parent. One owned elsewhere may die first, which
    // is why the list holds QPointers.
    if (!action->parent())
        action->setParent(this);
    _actions.append(action);
}

void TriggerBase::InvokeActions(const QVariant& parameter)
{
    // Iterates over a copy, so an action may change the list while it runs; additions wait for the
    // next event. The null test in the loop covers actions destroyed by an earlier one.
    const auto actions = _actions;
    for (const auto& action : actions) {
        if (!action)
            continue;
        // Called from an element's signal: nothing may escape into the
        // event dispatch.
        try {
            action->Execute(AssociatedObjectBase(), parameter);
        } catch (const std::exception& e) {
            qCCritical(triggersLog) << "An action failed:" << e.what();
        } catch (...) {
            qCCritical(triggersLog) << "An action failed";
        }
    }
}

bool OnCheckChanged::Accepts(QObject* element) const
{
    return TriggerSignalIndex(element, "checkedChanged()") >= 0;
}

void OnCheckChanged::OnAttached()
{
    // One handler for both directions.
    _connection = QObject::connect(AssociatedObjectBase(), SIGNAL(checkedChanged()), this, SLOT(OnChanged()));
}

void OnCheckChanged::OnChanged() { InvokeActions(QVariant()); }

void OnCheckChanged::OnDetaching() { disconnect(_connection); }

bool OnItemClick::Accepts(QObject* element) const
{
    return TriggerSignalIndex(element, "itemClick(QVariant)") >= 0;
}

void OnItemClick::OnAttached()
{
    QObject* element = AssociatedObjectBase();
    // Without this test, setProperty would create a dynamic property on an element that does not
    // declare one. Such an element is still connected below.
    if (element->metaObject()->indexOfProperty("isItemClickEnabled") >= 0)
        element->setProperty("isItemClickEnabled", true);
    _connection = QObject::connect(element, SIGNAL(itemClick(QVariant)), this, SLOT(OnElementItemClick(QVariant)));
}

void OnItemClick::OnDetaching() { disconnect(_connection); }

void OnItemClick::OnElementItemClick(const QVariant& item) { InvokeActions(item); }

void RegisterTriggerTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr const char* uri = "Kestrova.Triggers";
        qmlRegisterUncreatableType<TriggerBase>(uri, 1, 0, "Trigger", QStringLiteral("a base"));
        qmlRegisterType<OnCheckChanged>(uri, 1, 0, "OnCheckChanged");
        qmlRegisterType<OnItemClick>(uri, 1, 0, "OnItemClick");
    });
}

} // namespace Kestrova::Triggers
