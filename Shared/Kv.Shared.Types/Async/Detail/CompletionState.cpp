/*
 * Carries a completion from whoever finishes an operation to the flows waiting on it. Waiters join
 * a linked list under the mutex; the first completion stores its outcome, detaches that list and
 * resumes it after unlocking, while later attempts return false. Errors and cancellation both
 * travel as an exception, which the awaiting flow rethrows.
 */
#include "Kv.Shared.Types/Async/Detail/CompletionState.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/UnobservedTaskFailures.h"

namespace Kestrova::Shared::Types::Async::Detail {

namespace {

// Classifies by rethrowing, since the type behind an exception_ptr shows only in a catch; error
// must not be null.
bool IsCancellation(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

bool CompletionStateBase::TryAdd(CompletionWaiter* waiter)
{
    std::lock_guard lock(_mutex);
    // Checked under the mutex that completion takes, so a waiter is either listed before the list
    // is detached or refused here, never stranded.
    if (_status.load(std::memory_order_relaxed) != CompletionStatus::Pending)
        return false;
    waiter->next = nullptr;
    if (_tail != nullptr)
        _tail->next = waiter;
    else
        _head = waiter;
    _tail = waiter;
    return true;
}

bool CompletionStateBase::TrySetException(std::exception_ptr error)
{
    const auto status = IsCancellation(error) ? CompletionStatus::Canceled : CompletionStatus::Faulted;
    return TryComplete(status, [&] { _error = std::move(error); });
}

bool CompletionStateBase::TrySetCanceled()
{
    auto error = std::make_exception_ptr(OperationCanceledException());
    return TryComplete(CompletionStatus::Canceled, [&] { _error = std::move(error); });
}

CompletionStateBase::~CompletionStateBase()
{
    // A cancellation is no failure; nor is one a flow has read.
    if (_status.load(std::memory_order_acquire) == CompletionStatus::Faulted && _error &&
        !_observed.load(std::memory_order_acquire))
        ReportUnobservedTaskFailure(_error);
}

void CompletionStateBase::ThrowIfFailed() const
{
    if (!_error)
        return;
    _observed.store(true, std::memory_order_release);
    std::rethrow_exception(_error);
}

void CompletionStateBase::ResumeAll(CompletionWaiter* waiters)
{
    while (waiters != nullptr) {
        // The waiter may be gone once its flow continues: read it first.
        auto* next = waiters->next;
        const auto flow = waiters->flow;
        // Copied out because the flow may free the waiter while Resume is still running on its
        // context.
        const auto context = waiters->context;
        context.Resume(flow);
        waiters = next;
    }
}

} // namespace Kestrova::Shared::Types::Async::Detail
