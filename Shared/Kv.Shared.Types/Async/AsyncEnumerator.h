#pragma once

#include "Kv.Shared.Types/Async/AsyncEnumeratorArgs.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Types::Async {

// A pull sequence whose next item a producer fetches asynchronously. No
// guard: a consumer awaits each MoveNext before the next one, and the
// enumerator outlives its pending steps.
//
//   while (co_await items.MoveNext()) Use(items.Current());
template <typename T>
class AsyncEnumerator
{
public:
    using Producer = std::function<SharedTask<void>(std::shared_ptr<AsyncEnumeratorArgs<T>>)>;

    explicit AsyncEnumerator(Producer moveNext)
        : _moveNext(std::move(moveNext))
    {
    }

    const T& Current() const noexcept { return _current; }

    // True when a new item is in Current. At the end, Current holds what the
    // producer left in Result; a failing producer leaves Current unchanged.
    SharedTask<bool> MoveNext()
    {
        auto args = std::make_shared<AsyncEnumeratorArgs<T>>();
        co_await _moveNext(args);
        _current = std::move(args->Result);
        co_return args->IsValid;
    }

    // Up to count items in order. Cancellation is checked after each item
    // fetched: the item and the list so far are dropped and the task ends
    // cancelled.
    SharedTask<std::vector<T>> MoveNext(std::uint32_t count, std::stop_token cancellationToken)
    {
        std::vector<T> items;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!co_await MoveNext())
                break;
            if (cancellationToken.stop_requested())
                throw OperationCanceledException();
            items.push_back(_current);
        }
        co_return items;
    }

private:
    Producer _moveNext;
    T _current{};
};

} // namespace Kestrova::Shared::Types::Async
