#pragma once

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <utility>

namespace Kestrova::Shared::Types {

// Retries of asynchronous steps.
class ActionExtensions
{
public:
    // Awaits taskFunction() until it yields a value, at most retries + 1
    // times, pausing delay milliseconds after each failure of kind
    // TException (or derived) but the last. Then the last failure is thrown
    // (throwOnFail) or the default TResult is yielded. Other errors pass at
    // once; a cancelled step retries only when TException covers
    // OperationCanceledException.
    //
    //   auto size = co_await ActionExtensions::Attempt<IOException, qint64>([&] { return file.SizeAsync(); });
    template <typename TException, typename TResult, typename TaskFunction>
    static Async::SharedTask<TResult> Attempt(TaskFunction taskFunction, std::uint32_t retries = 10,
                                              std::uint32_t delay = 10, bool throwOnFail = false)
    {
        std::uint32_t attempts = 0;
        for (;;) {
            std::exception_ptr failure;
            try {
                co_return co_await taskFunction();
            } catch (const TException&) {
                failure = std::current_exception();
            }
            if (++attempts > retries) {
                if (throwOnFail)
                    std::rethrow_exception(failure);
                co_return TResult{};
            }
            co_await Async::Delay(std::chrono::milliseconds(delay));
        }
    }
};

} // namespace Kestrova::Shared::Types
