/*
 * Turns a one-slot semaphore into a scoped lock. The Lock overloads only build an awaiter; the
 * slot is requested when that is awaited, and await_resume then wraps it in a Releaser that owes
 * one Release. Moving a Releaser passes that debt on, and Dispose, reached directly, by move
 * assignment or by the destructor, pays it.
 */
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <utility>

namespace Kestrova::Shared::Types::Async {

AsyncLock<>::LockAwaiter AsyncLock<>::Lock() noexcept
{
    return LockAwaiter(_semaphore, {}, {}, false);
}

AsyncLock<>::LockAwaiter AsyncLock<>::Lock(std::stop_token token) noexcept
{
    return LockAwaiter(_semaphore, std::move(token), {}, false);
}

AsyncLock<>::LockAwaiter AsyncLock<>::Lock(std::function<void()> onRelease) noexcept
{
    return LockAwaiter(_semaphore, {}, std::move(onRelease), true);
}

AsyncLock<>::LockAwaiter AsyncLock<>::Lock(std::function<void()> onRelease, std::stop_token token) noexcept
{
    return LockAwaiter(_semaphore, std::move(token), std::move(onRelease), true);
}

AsyncLock<>::Releaser AsyncLock<>::LockAwaiter::await_resume()
{
    // Such a request was ready without asking the semaphore, so failing before _wait is consulted
    // leaves no slot to give back.
    if (_missingCallback)
        Diagnostics::Guard::IsNotNull(_onRelease, u"onRelease");
    _wait.await_resume();
    return Releaser(&_semaphore, std::move(_onRelease));
}

AsyncLock<>::Releaser::Releaser(Releaser&& other) noexcept
    : _semaphore(std::exchange(other._semaphore, nullptr))
    , _onRelease(std::move(other._onRelease))
{
}

AsyncLock<>::Releaser& AsyncLock<>::Releaser::operator=(Releaser&& other) noexcept
{
    if (this != &other) {
        try {
            Dispose();
        } catch (...) {
            Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("Lock release callback failed"));
        }
        _semaphore = std::exchange(other._semaphore, nullptr);
        _onRelease = std::move(other._onRelease);
    }
    return *this;
}

AsyncLock<>::Releaser::~Releaser()
{
    try {
        Dispose();
    } catch (...) {
        Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("Lock release callback failed"));
    }
}

void AsyncLock<>::Releaser::Dispose()
{
    auto* semaphore = std::exchange(_semaphore, nullptr);
    if (semaphore == nullptr)
        return;
    // Release may continue the next waiter inside this call, so pointer and callback leave the
    // members first; a nested or later Dispose finds null and returns.
    auto onRelease = std::move(_onRelease);
    semaphore->Release();
    if (onRelease)
        onRelease();
}

} // namespace Kestrova::Shared::Types::Async
