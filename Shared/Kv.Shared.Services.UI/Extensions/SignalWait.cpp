/*
 * Settles one bool answer, from Complete or from the timer the constructor starts, and hands it to
 * an awaiting coroutine.
 */
#include "Kv.Shared.Services.UI/Extensions/SignalWait.h"

namespace Kestrova::Shared::Services::Extensions {

SignalWait::SignalWait(std::chrono::milliseconds timeout)
{
    _timer.setSingleShot(true);
    _timer.setInterval(timeout);
    connect(&_timer, &QTimer::timeout, this, [this] { Complete(false); });
    _timer.start();
}

void SignalWait::Complete(bool value)
{
    if (_result)
        return;
    _result = value;
    _timer.stop();
    Q_EMIT completed(value);
}

QCoro::Task<bool> SignalWait::Result()
{
    // After completion the signal has already gone, and awaiting it would not resume.
    if (_result)
        co_return *_result;
    auto signal = qCoro(this, &SignalWait::completed);
    const bool value = co_await std::move(signal);
    co_return value;
}

} // namespace Kestrova::Shared::Services::Extensions
