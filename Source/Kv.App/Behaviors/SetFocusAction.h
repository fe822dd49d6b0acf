#pragma once

#include "Kv.App/Actions/ActionBase.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

// Focuses Target with FocusState (a Qt::FocusReason); the result is
// whether it took focus, false without a target.
class SetFocusAction : public Actions::IAction
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* target READ Target WRITE SetTarget NOTIFY targetChanged)
    Q_PROPERTY(int focusState READ FocusState WRITE SetFocusState NOTIFY focusStateChanged)

public:
    using IAction::IAction;
    QQuickItem* Target() const { return _target; }
    void SetTarget(QQuickItem* value)
    {
        _target = value;
        Q_EMIT targetChanged();
    }
    int FocusState() const { return _focusState; }
    void SetFocusState(int value)
    {
        _focusState = value;
        Q_EMIT focusStateChanged();
    }
    QVariant Execute(QObject* sender, const QVariant& parameter) override;

Q_SIGNALS:
    void targetChanged();
    void focusStateChanged();

private:
    QPointer<QQuickItem> _target;
    int _focusState = Qt::OtherFocusReason;
};

} // namespace Kestrova::Behaviors
