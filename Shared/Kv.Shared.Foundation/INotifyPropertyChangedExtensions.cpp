/*
 * Races a property change against a timeout. The handler and the timer hold copies of one
 * TaskCompletionSource and both answer through TrySetResult, so the first answer wins and a later
 * one is dropped. The handler is subscribed before the timer starts, and its connection lives in
 * the coroutine until the answer has arrived.
 */
#include "Kv.Shared.Foundation/INotifyPropertyChangedExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <chrono>
#include <stop_token>

namespace Kestrova::Shared::Foundation {

using namespace Types::Async;

namespace {

// Answers false once the time is up, unless the change came first and
// cancelled the timer.
SharedTask<void> AnswerFalseAfter(std::chrono::milliseconds timeout, std::stop_token stop,
                                  TaskCompletionSource<bool> changed)
{
    co_await Delay(timeout, stop);
    changed.TrySetResult(false);
}

} // namespace

SharedTask<bool> INotifyPropertyChangedExtensions::WaitForPropertyChanged(INotifyPropertyChanged& viewModel,
                                                                          QString arg, int timeout)
{
    Diagnostics::Guard::IsNotNegative(timeout, "timeout");
    TaskCompletionSource<bool> changed;
    // viewModel is used only here, before the first suspension.
    const Types::Framework::EventConnection connection = viewModel.PropertyChanged.Subscribe([changed, arg](const QString& name) {
        // With an empty arg, name == arg alone would accept the empty any-property name; the first
        // test leaves such a wait to the timeout.
        if (!name.isEmpty() && name == arg)
            changed.TrySetResult(true);
    });
    std::stop_source timer;
    FireAndForget(AnswerFalseAfter(std::chrono::milliseconds(timeout), timer.get_token(), changed),
                  QStringLiteral("Property-change wait timer failed"));
    const bool result = co_await changed.Task();
    // After a change this ends the timer early; after a timeout it has nothing left to stop.
    timer.request_stop();
    co_return result;
}

} // namespace Kestrova::Shared::Foundation
