#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Types::Async {

// Runs one cancellable piece of work at a time: Begin during a run joins
// it, Begin after it starts a fresh run with a fresh token.
//
//   AsyncOperation _search{[this](std::stop_token stop) { return SearchAsync(stop); }, true};
//   co_await _search.Begin();   // cancelled when _search.Cancel() runs first
//
// Begin's task succeeds when the work ends, even when the work failed (the
// failure is logged, not passed on), and ends cancelled as soon as the run
// is cancelled, or when the work itself ends cancelled. The work may outlive
// this object; it then finishes without touching it.
class AsyncOperation : public IDisposable
{
public:
    using Work = std::function<SharedTask<void>(std::stop_token)>;

    // With useBackgroundThread the work starts on the thread pool; without,
    // its synchronous part runs inside Begin.
    explicit AsyncOperation(Work func, bool useBackgroundThread = false);
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    ~AsyncOperation() override;

    // Begin, Cancel, Reset and Dispose throw ObjectDisposedException
    // ("AsyncOperation") once disposed; Dispose twice throws too.
    SharedTask<void> Begin();
    void Cancel();
    void Reset();
    void Dispose() override;

    // Runs started and runs ended (successfully or failed) since
    // construction or Reset; cancelled runs do not count as ended.
    std::uint32_t ExecutionCount() const noexcept;
    std::uint32_t CompletedCount() const noexcept;

private:
    struct Run;
    struct State;

    static SharedTask<void> Execute(std::shared_ptr<State> state, std::shared_ptr<Run> run, Work func,
                                    bool background);
    static void OnComplete(State& state, const std::shared_ptr<Run>& run);

    std::shared_ptr<State> _state;
    Work _func;
    const bool _useBackgroundThread;
};

} // namespace Kestrova::Shared::Types::Async
