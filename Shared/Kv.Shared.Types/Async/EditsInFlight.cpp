/*
 * Tracks running edits by ascending id so a caller can wait for those begun before it. WhenDone
 * records the highest running id, and EndEdit completes each waiter once no id up to that one is
 * left.
 */
#include "Kv.Shared.Types/Async/EditsInFlight.h"

namespace Kestrova::Shared::Types::Async {

EditsInFlight& EditsInFlight::Instance()
{
    // Never destroyed: a pool thread may end an edit while the process exits.
    static auto* instance = new EditsInFlight();
    return *instance;
}

EditsInFlight::Edit EditsInFlight::Begin()
{
    std::lock_guard lock(_mutex);
    const std::uint64_t id = _next++;
    _running.insert(id);
    return Edit(this, id);
}

SharedTask<> EditsInFlight::WhenDone()
{
    TaskCompletionSource<> done;
    {
        std::lock_guard lock(_mutex);
        if (!_running.empty()) {
            _waiters.push_back({*_running.rbegin(), done});
            return done.Task();
        }
    }
    done.TrySetResult();
    return done.Task();
}

std::size_t EditsInFlight::Count() const
{
    std::lock_guard lock(_mutex);
    return _running.size();
}

void EditsInFlight::EndEdit(std::uint64_t id)
{
    std::vector<TaskCompletionSource<>> finished;
    {
        std::lock_guard lock(_mutex);
        _running.erase(id);
        // With 1 and 2 running, a waiter stores 2. Edit 3 then begins; ending 2 leaves oldest at 1
        // and it waits on, ending 1 makes oldest 3 and it completes. With nothing running, _next
        // exceeds every stored last.
        const std::uint64_t oldest = _running.empty() ? _next : *_running.begin();
        std::erase_if(_waiters, [&](Waiter& waiter) {
            if (waiter.last >= oldest)
                return false;
            finished.push_back(std::move(waiter.done));
            return true;
        });
    }
    // Outside the lock: a waiter off the UI thread resumes right here.
    for (const auto& done : finished)
        done.TrySetResult();
}

} // namespace Kestrova::Shared::Types::Async
