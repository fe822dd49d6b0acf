/*
 * Raises a flag through a setter and lowers it again when a timer runs out. The timer callback and
 * the notice share a State that the callback holds only weakly, so a late timer finds either
 * nothing or a state marked dead. Mutex guards Pending and Alive, and the setter is called outside
 * it.
 */
#include "Kv.App/Views/Dashboard/v2/Share/CopiedNotice.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Types/Async/TimeSource.h"

#include <mutex>

namespace Kestrova::Views::Dashboard::v2::Share {

using Shared::Types::Async::ITimeSource;

// Shared with the pending timer, which may fire after the notice is gone.
struct CopiedNotice::State
{
    std::mutex Mutex;
    // Zero means that no timer is pending.
    ITimeSource::TimerId Pending = 0;
    // Needed beside the weak pointer: a callback may already have locked the state while the
    // notice is being destroyed.
    bool Alive = true;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> UiThread;
    Setter Set;
};

CopiedNotice::CopiedNotice(std::chrono::milliseconds duration,
                           std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThread, Setter setter)
    : _duration(duration), _time(Shared::Types::Async::TimeSource::Current()), _state(std::make_shared<State>())
{
    _state->UiThread = std::move(uiThread);
    _state->Set = std::move(setter);
}

CopiedNotice::~CopiedNotice()
{
    std::lock_guard guard(_state->Mutex);
    _state->Alive = false;
    if (_state->Pending)
        _time->Cancel(_state->Pending);
}

void CopiedNotice::Show()
{
    {
        std::lock_guard guard(_state->Mutex);
        if (_state->Pending)
            _time->Cancel(_state->Pending);
        _state->Pending = 0;
    }
    // The old timer is cancelled first, so it cannot lower the flag just raised.
    _state->Set(true);
    std::weak_ptr<State> weak = _state;
    std::lock_guard guard(_state->Mutex);
    // The id is known only once Schedule returns, so the callback reads it through this holder.
    // The mutex is held until it is filled in, which makes an early callback wait.
    const auto id = std::make_shared<ITimeSource::TimerId>(0);
    _state->Pending = _time->Schedule(_duration, [weak, id] {
        const auto state = weak.lock();
        if (!state)
            return;
        std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThread;
        {
            std::lock_guard inner(state->Mutex);
            // If timer 7 was replaced by 8 just as it fired, its callback sees 8 in Pending and
            // leaves.
            if (!state->Alive || state->Pending != *id)
                return;
            state->Pending = 0;
            uiThread = state->UiThread;
        }
        auto clear = [weak] {
            const auto current = weak.lock();
            if (!current)
                return;
            {
                std::lock_guard inner(current->Mutex);
                // A newer copy restarted the notice meanwhile.
                if (!current->Alive || current->Pending != 0)
                    return;
            }
            current->Set(false);
        };
        if (uiThread)
            uiThread->Invoke(std::move(clear), true);
        else
            clear();
    });
    *id = _state->Pending;
}

} // namespace Kestrova::Views::Dashboard::v2::Share
