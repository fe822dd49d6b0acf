#include "Kv.App/Services/LegacyModalService.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services {

using Shared::Types::Async::SharedTask;

LegacyModalService::LegacyModalService() = default;

LegacyModalService::~LegacyModalService() { Dispose(); }

void LegacyModalService::Enqueue(std::shared_ptr<IDialogOperation> operation)
{
    Shared::Diagnostics::Guard::IsNotNull(operation, "operation");
    {
        const std::lock_guard lock(_lock);
        if (_disposed) {
            operation->Cancel();
            return;
        }
        _operations.append(operation);
        if (_operations.size() == 1)
            _current->SetValue(_operations.first());
    }
    // The watch only moves the line on; a failed form is the caller's to handle.
    auto watching = StartOperation(std::move(operation));
    Q_UNUSED(watching);
}

SharedTask<void> LegacyModalService::StartOperation(std::shared_ptr<IDialogOperation> operation)
{
    auto task = operation->Task();
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    OnOperationCompleted(operation);
    if (failure)
        std::rethrow_exception(failure);
}

void LegacyModalService::OnOperationCompleted(const std::shared_ptr<IDialogOperation>& operation)
{
    const std::lock_guard lock(_lock);
    if (_operations.isEmpty() || _operations.first() != operation)
        return;
    _operations.removeFirst();
    ShowFront();
}

void LegacyModalService::CancelAll()
{
    QList<std::shared_ptr<IDialogOperation>> waiting;
    {
        const std::lock_guard lock(_lock);
        waiting.swap(_operations);
        _current->SetValue(nullptr);
    }
    // Outside the lock: a cancelled form's callers run on from here.
    for (const auto& operation : waiting)
        operation->Cancel();
}

void LegacyModalService::Dispose()
{
    {
        const std::lock_guard lock(_lock);
        if (_disposed)
            return;
        _disposed = true;
    }
    CancelAll();
}

void LegacyModalService::ShowFront()
{
    while (!_operations.isEmpty() && _operations.first()->Task().IsCompleted())
        _operations.removeFirst();
    _current->SetValue(_operations.isEmpty() ? nullptr : _operations.first());
}

} // namespace Kestrova::Services
