#pragma once

#include "Kv.App/Actions/ActionBase.h"

#include <QJSValue>
#include <QQuickItem>

namespace Kestrova::Shared::Foundation {
class ICommand;
}

namespace Kestrova::Actions {

// Runs `command` (an ICommand, an object with execute(parameter) or a
// function) with `parameter`, or with the trigger's parameter when that is
// null. Can-execute is not asked. A command that throws is logged here, so
// nothing crosses the event dispatch.
class ExecuteCommand : public ActionOf<QObject>
{
    Q_OBJECT
    Q_PROPERTY(QJSValue command READ Command WRITE SetCommand NOTIFY commandChanged)
    Q_PROPERTY(QVariant parameter READ Parameter WRITE SetParameter NOTIFY parameterChanged)

public:
    using ActionOf::ActionOf;
    QJSValue Command() const { return _command; }
    void SetCommand(const QJSValue& value);
    // For C++ views; not owned.
    void SetCommand(Shared::Foundation::ICommand* command);
    QVariant Parameter() const { return _parameter; }
    void SetParameter(const QVariant& value);

Q_SIGNALS:
    void commandChanged();
    void parameterChanged();

protected:
    bool OnExecute(QObject* sender, const QVariant& parameter) override;

private:
    QJSValue _command;
    Shared::Foundation::ICommand* _nativeCommand = nullptr;
    QVariant _parameter;
};

// Closes the nearest pop-up around the sender; false outside any.
class CloseParentPopup : public ActionOf<QQuickItem>
{
    Q_OBJECT

public:
    using ActionOf::ActionOf;

protected:
    bool OnExecute(QQuickItem* sender, const QVariant& parameter) override;
};

// Focuses the sender with retries (11 attempts, 10 ms apart), not waiting.
class TakeFocus : public ActionOf<QQuickItem>
{
    Q_OBJECT

public:
    using ActionOf::ActionOf;

protected:
    bool OnExecute(QQuickItem* sender, const QVariant& parameter) override;
};

class TextBoxSelectAll : public IAction
{
    Q_OBJECT

public:
    using IAction::IAction;
    QVariant Execute(QObject* sender, const QVariant& parameter) override;
};

class TextBoxSelectNone : public IAction
{
    Q_OBJECT

public:
    using IAction::IAction;
    QVariant Execute(QObject* sender, const QVariant& parameter) override;
};

// An app bar (a tool bar) sender is shown or hidden; any other element
// toggles its page's footer, then its header, where the page has them.
class ToggleAppBar : public IAction
{
    Q_OBJECT

public:
    using IAction::IAction;
    static void Toggle(QQuickItem* appBar);
    QVariant Execute(QObject* sender, const QVariant& parameter) override;
};

class DebugAction : public IAction
{
    Q_OBJECT
    Q_PROPERTY(QVariant tag MEMBER Tag)

public:
    using IAction::IAction;
    QVariant Tag;
    QVariant Execute(QObject*, const QVariant&) override { return {}; }
};

void RegisterActionTypes();

} // namespace Kestrova::Actions
