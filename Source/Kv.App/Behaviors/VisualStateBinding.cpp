/*
 * Turns a bound string into a visual state of the nearest control at or above the element. Each
 * change builds a state name, which is applied directly while the element is not loaded and
 * through a lock-guarded coroutine once it is. Loading applies the current value once more. A
 * queued change carries its own references to the lock and the control, so it does not need the
 * behaviour to stay alive.
 */
#include "Kv.App/Behaviors/VisualStateBinding.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QQmlListReference>
#include <QTimer>

namespace Kestrova::Behaviors {

using Shared::Services::Extensions::UIFrameworkExtensions;

VisualStateBinding::~VisualStateBinding() = default;

void VisualStateBinding::SetState(const QString& value)
{
    // QString treats null and empty as equal, so the second test lets a change from null to empty
    // through. Null means no state at all; empty still applies the prefix or the override.
    if (value == _state && value.isNull() == _state.isNull())
        return;
    _state = value;
    Q_EMIT stateChanged();
    OnStateChanged(value);
}

QQuickItem* VisualStateBinding::AssociatedControl()
{
    // The control found is cached for as long as it lives; when nothing matched, the next call
    // searches again.
    if (!_associatedControl) {
        QQuickItem* element = AssociatedObject();
        if (!element)
            return nullptr;
        // A control is a templated control or a QML item that declares
        // states of its own.
        auto isControl = [](QQuickItem* item) {
            return qobject_cast<Shared::Services::Controls::TemplatedControl*>(item) || item->inherits("QQuickControl")
                || QQmlListReference(item, "states").count() > 0;
        };
        if (isControl(element))
            _associatedControl = element;
        else
            for (QQuickItem* parent : UIFrameworkExtensions::TraverseParents(element).Enumerate())
                if (isControl(parent)) {
                    _associatedControl = parent;
                    break;
                }
    }
    return _associatedControl;
}

bool VisualStateBinding::GoToState(QQuickItem* control, const QString& name)
{
    if (!control)
        return false;
    QQmlListReference states(control, "states");
    for (qsizetype i = 0; i < states.count(); ++i)
        if (states.at(i)->property("name").toString() == name) {
            control->setState(name);
            return true;
        }
    return UIFrameworkExtensions::GotoState(control, name, true);
}

void VisualStateBinding::OnStateChanged(const QString& state)
{
    if (state.isNull())
        return;
    QQuickItem* control = AssociatedControl();
    if (!control)
        return;
    // Prefix "Size" and state "Wide" give "SizeWide"; an override that is not null replaces the
    // whole name, prefix included.
    const QString name = !_override.isNull() ? _override : _prefix + state;
    if (QueueEnabled() && _isLoaded) {
        Shared::Types::Async::FireAndForget(ApplyQueued(_locker, control, name), QStringLiteral("Unable to go to a visual state"));
        return;
    }
    GoToState(control, name);
}

Shared::Types::Async::SharedTask<void> VisualStateBinding::ApplyQueued(std::shared_ptr<Shared::Types::Async::AsyncLock<>> locker,
                                                                       QPointer<QQuickItem> control, QString name)
{
    // The releaser lives in the coroutine frame, so the lock stays held across the wait below and
    // the next change starts only after this one's turn.
    auto releaser = co_await locker->Lock();
    // The control may have been destroyed while this change waited for the lock.
    if (!control)
        co_return;
    if (GoToState(control, name)) {
        // One UI turn: a zero-time timer completes it.
        Shared::Types::Async::TaskCompletionSource<bool> turn;
        auto turned = turn.Task();
        QTimer::singleShot(0, control, [turn] { turn.TrySetResult(true); });
        co_await std::move(turned);
    }
}

void VisualStateBinding::OnAttached()
{
    // An element already in a window counts as loaded, so the state applied at the end of this
    // method is queued; without a window it is applied at once.
    _isLoaded = AssociatedObject()->window() != nullptr;
    _loading.Start(AssociatedObject(), this,
                   [this] {
                       _isLoaded = true;
                       if (!_state.isNull())
                           OnStateChanged(_state);
                   },
                   [this] { _isLoaded = false; });
    if (!_state.isNull())
        OnStateChanged(_state);
}

void VisualStateBinding::OnDetaching() { _loading.Stop(); }

} // namespace Kestrova::Behaviors
