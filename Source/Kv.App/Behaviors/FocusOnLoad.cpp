/*
 * A load starts a coroutine that asks the control for focus and yields a UI turn after each
 * refusal, until focus lands, the control or this object is destroyed, or the tries run out.
 */
#include "Kv.App/Behaviors/FocusOnLoad.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Behaviors {

void FocusOnLoad::OnAttached()
{
    _loading.Start(AssociatedObject(), this,
                   [this] { Shared::Types::Async::FireAndForget(OnLoaded(AssociatedObject()), QStringLiteral("Focus on load failed")); },
                   {});
}

void FocusOnLoad::OnDetaching() { _loading.Stop(); }

QCoro::Task<void> FocusOnLoad::OnLoaded(QPointer<QQuickItem> control)
{
    QPointer<FocusOnLoad> self(this);
    _calls = 0;
    // Widened before the addition so that the largest maxTries cannot wrap to a tiny limit; the
    // default of 25 gives 27.
    const uint64_t limit = static_cast<uint64_t>(_maxTries) + 2;
    for (uint64_t i = 0; i < limit; ++i) {
        if (!control || !self)
            co_return;
        ++_calls;
        control->forceActiveFocus(Qt::OtherFocusReason);
        if (control->hasActiveFocus())
            co_return;
        auto turn = UiTurn();
        co_await std::move(turn);
    }
}

} // namespace Kestrova::Behaviors
