#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Types::Async {

// Edits handed to another thread that a document has not taken in yet: a
// shape a tool has just drawn is on screen before it is in the document,
// and a save in that moment must wait for it rather than write without it.
//
//   auto edit = EditsInFlight::Instance().Begin();   // before posting
//   ... post; the worker calls edit.End() (or drops it) when done ...
//   co_await EditsInFlight::Instance().WhenDone();   // before saving
class EditsInFlight
{
public:
    // Ends its edit once, on End or destruction. Move-only.
    class Edit
    {
    public:
        Edit() = default;
        Edit(Edit&& other) noexcept : _owner(std::exchange(other._owner, nullptr)), _id(other._id) {}
        Edit& operator=(Edit&& other) noexcept
        {
            if (this != &other) {
                End();
                _owner = std::exchange(other._owner, nullptr);
                _id = other._id;
            }
            return *this;
        }
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        ~Edit() { End(); }

        void End()
        {
            if (auto* owner = std::exchange(_owner, nullptr))
                owner->EndEdit(_id);
        }

    private:
        friend class EditsInFlight;
        Edit(EditsInFlight* owner, std::uint64_t id) : _owner(owner), _id(id) {}
        EditsInFlight* _owner = nullptr;
        std::uint64_t _id = 0;
    };

    EditsInFlight() = default;
    EditsInFlight(const EditsInFlight&) = delete;
    EditsInFlight& operator=(const EditsInFlight&) = delete;

    static EditsInFlight& Instance();

    [[nodiscard]] Edit Begin();
    // Completes once every edit begun before the call has ended; edits begun
    // later do not hold it back.
    SharedTask<> WhenDone();
    std::size_t Count() const;

private:
    void EndEdit(std::uint64_t id);

    struct Waiter
    {
        std::uint64_t last;
        TaskCompletionSource<> done;
    };

    mutable std::mutex _mutex;
    std::uint64_t _next = 1;
    std::set<std::uint64_t> _running;
    std::vector<Waiter> _waiters;
};

} // namespace Kestrova::Shared::Types::Async
