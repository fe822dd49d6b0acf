/*
 * Carries out the actions that triggers run on their element and makes them known to QML. The
 * actions built on ActionOf reach OnExecute only once the enabled flag and the sender's type have
 * been checked; the text box and app bar actions override Execute and check the sender themselves.
 * Qt Quick classes such as pop-ups and pages are recognised by class name and driven through
 * properties and invokable methods.
 */
#include "Kv.App/Actions/Actions.h"

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QtQml/qqml.h>

#include <exception>
#include <mutex>

namespace Kestrova::Actions {

namespace {

Q_LOGGING_CATEGORY(actionsLog, "kv.actions")

bool ActionsInherits(const QObject* object, const char* className)
{
    return object && object->inherits(className);
}

// The nearest ancestor of the class: visual parents, and the QObject owner
// where an item is a pop-up's own.
QObject* ActionsFindAncestor(QQuickItem* start, const char* className)
{
    // The start item itself never matches. A pop-up is a QObject but not an item, so the walk
    // along visual parents would miss it; the QObject parent is therefore tested at each step
    // before moving up.
    for (QObject* at = start; at;) {
        if (at != start && ActionsInherits(at, className))
            return at;
        if (at->parent() && at->parent() != at && ActionsInherits(at->parent(), className))
            return at->parent();
        auto* item = qobject_cast<QQuickItem*>(at);
        // The visual parent comes first; an item without one, or an object that is no item,
        // continues at its QObject parent, and a null parent ends the loop.
        at = item && item->parentItem() ? static_cast<QObject*>(item->parentItem()) : at->parent();
    }
    return nullptr;
}

} // namespace

void ExecuteCommand::SetCommand(const QJSValue& value)
{
    _command = value;
    // Each setter clears the other's field, so the command set last is the only one held.
    _nativeCommand = nullptr;
    Q_EMIT commandChanged();
}

void ExecuteCommand::SetCommand(Shared::Foundation::ICommand* command)
{
    // Command() reads as undefined while a native command is set.
    _command = QJSValue();
    _nativeCommand = command;
    Q_EMIT commandChanged();
}

void ExecuteCommand::SetParameter(const QVariant& value)
{
    _parameter = value;
    Q_EMIT parameterChanged();
}

bool ExecuteCommand::OnExecute(QObject*, const QVariant& parameter)
{
    QObject* commandObject = _command.isQObject() ? _command.toQObject() : nullptr;
    QJSValue function = _command;
    if (!_nativeCommand && !commandObject && !function.isCallable())
        return false;
    // A parameter of 0 is valid and not null, so it still wins over the trigger's.
    const bool ownParameter = _parameter.isValid() && !_parameter.isNull();
    const QVariant argument = ownParameter ? _parameter : parameter;
    try {
        // A function is called with JavaScript null when there is no valid argument or this action
        // has no QML engine.
        if (_nativeCommand)
            _nativeCommand->Execute(argument);
        else if (commandObject)
            QMetaObject::invokeMethod(commandObject, "execute", Q_ARG(QVariant, argument));
        else
            function.call(QJSValueList{argument.isValid() && qjsEngine(this) ? qjsEngine(this)->toScriptValue(argument)
                                                                             : QJSValue(QJSValue::NullValue)});
    } catch (const std::exception& e) {
        qCCritical(actionsLog) << "A command failed:" << e.what();
    } catch (...) {
        qCCritical(actionsLog) << "A command failed";
    }
    // True means that a command was found and tried, even when it threw.
    return true;
}

bool CloseParentPopup::OnExecute(QQuickItem* sender, const QVariant&)
{
    QObject* popup = ActionsFindAncestor(sender, "QQuickPopup");
    if (!popup)
        return false;
    popup->setProperty("visible", false);
    return true;
}

bool TakeFocus::OnExecute(QQuickItem* sender, const QVariant&)
{
    // The result tells only that the attempts were started, not that focus was gained.
    Shared::Types::Async::FireAndForget(Shared::Services::Extensions::UIFrameworkExtensions::TryFocus(sender, Qt::OtherFocusReason, 10, 10),
                                        QStringLiteral("Focus attempt failed"));
    return true;
}

QVariant TextBoxSelectAll::Execute(QObject* sender, const QVariant&)
{
    // Derived controls pass as well: a TextField is a QQuickTextInput and a TextArea a
    // QQuickTextEdit.
    if (!ActionsInherits(sender, "QQuickTextInput") && !ActionsInherits(sender, "QQuickTextEdit"))
        return false;
    QMetaObject::invokeMethod(sender, "selectAll");
    return true;
}

QVariant TextBoxSelectNone::Execute(QObject* sender, const QVariant&)
{
    if (!ActionsInherits(sender, "QQuickTextInput") && !ActionsInherits(sender, "QQuickTextEdit"))
        return false;
    QMetaObject::invokeMethod(sender, "select", Q_ARG(int, 0), Q_ARG(int, 0));
    sender->setProperty("cursorPosition", 0);
    return true;
}

void ToggleAppBar::Toggle(QQuickItem* appBar)
{
    // Null is accepted because a page may lack a header or footer.
    if (appBar)
        appBar->setVisible(!appBar->isVisible());
}

QVariant ToggleAppBar::Execute(QObject* sender, const QVariant&)
{
    auto* item = qobject_cast<QQuickItem*>(sender);
    if (!item)
        return {};
    // A tool bar toggles itself alone, even inside a page.
    if (ActionsInherits(item, "QQuickToolBar")) {
        Toggle(item);
        return {};
    }
    if (QObject* page = ActionsFindAncestor(item, "QQuickPage")) {
        // Each bar flips on its own: with the footer showing and the header hidden, the two swap.
        Toggle(page->property("footer").value<QQuickItem*>());
        Toggle(page->property("header").value<QQuickItem*>());
    }
    return {};
}

void RegisterActionTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr const char* uri = "Kestrova.Actions";
        qmlRegisterType<ExecuteCommand>(uri, 1, 0, "ExecuteCommand");
        qmlRegisterType<CloseParentPopup>(uri, 1, 0, "CloseParentPopup");
        qmlRegisterType<TakeFocus>(uri, 1, 0, "TakeFocus");
        qmlRegisterType<TextBoxSelectAll>(uri, 1, 0, "TextBoxSelectAll");
        qmlRegisterType<TextBoxSelectNone>(uri, 1, 0, "TextBoxSelectNone");
        qmlRegisterType<ToggleAppBar>(uri, 1, 0, "ToggleAppBar");
        qmlRegisterType<DebugAction>(uri, 1, 0, "DebugAction");
        // The bases can be named as types in QML, but creating one there fails with the given
        // text.
        qmlRegisterUncreatableType<IAction>(uri, 1, 0, "Action", QStringLiteral("a base"));
        qmlRegisterUncreatableType<ActionBase>(uri, 1, 0, "ActionBase", QStringLiteral("a base"));
    });
}

} // namespace Kestrova::Actions
