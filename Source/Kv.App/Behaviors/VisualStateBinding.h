#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>

namespace Kestrova::Behaviors {

// Moves the nearest control to the visual state named after a bound value.
// While the element is loaded, changes are queued: each waits for the one
// before it and a UI turn, so quick values all take effect in order.
class VisualStateBinding : public Behavior<QQuickItem>
{
    Q_OBJECT
    Q_PROPERTY(QString state READ State WRITE SetState NOTIFY stateChanged)
    Q_PROPERTY(QString prefix READ Prefix WRITE SetPrefix)
    Q_PROPERTY(QString stateNameOverride READ StateNameOverride WRITE SetStateNameOverride)
    Q_PROPERTY(bool queueEnabled READ QueueEnabled CONSTANT)

public:
    using Behavior::Behavior;
    ~VisualStateBinding() override;

    QString State() const { return _state; }
    void SetState(const QString& value);
    QString Prefix() const { return _prefix; }
    void SetPrefix(const QString& value) { _prefix = value; }
    QString StateNameOverride() const { return _override; }
    void SetStateNameOverride(const QString& value) { _override = value; }
    bool QueueEnabled() const { return true; }
    QQuickItem* AssociatedControl();

    // A QML item's own state where it has one by that name, else the
    // control's visual-state groups. False when neither has it.
    static bool GoToState(QQuickItem* control, const QString& name);

Q_SIGNALS:
    void stateChanged();

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    void OnStateChanged(const QString& state);
    // Static: the lock outlives the behaviour while a change waits on it.
    static Shared::Types::Async::SharedTask<void> ApplyQueued(std::shared_ptr<Shared::Types::Async::AsyncLock<>> locker,
                                                             QPointer<QQuickItem> control, QString name);

    QString _state;
    QString _prefix;
    QString _override;
    QPointer<QQuickItem> _associatedControl;
    bool _isLoaded = false;
    LoadTracker _loading;
    std::shared_ptr<Shared::Types::Async::AsyncLock<>> _locker = std::make_shared<Shared::Types::Async::AsyncLock<>>();
};

} // namespace Kestrova::Behaviors
