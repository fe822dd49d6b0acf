/*
 * Ends a form's task on behalf of its answers: Close, Fail and Cancel share the _closed flag, and
 * the first to find it false completes _done.
 */
#include "Kv.App/Framework/Dialogs/DialogOperationBase.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::ViewModels::Dialogs {

bool DialogOperationBase::Close()
{
    if (_closed)
        return false;
    _closed = true;
    // _closed belongs to this form alone. Where two forms share _done, the Try call leaves a task
    // that has already ended as it is.
    _done->TrySetResult();
    return true;
}

bool DialogOperationBase::Fail(std::exception_ptr error)
{
    if (_closed)
        return false;
    _closed = true;
    _done->TrySetException(std::move(error));
    return true;
}

void DialogOperationBase::Cancel()
{
    if (_closed)
        return;
    _closed = true;
    _done->TrySetException(
        std::make_exception_ptr(::Kestrova::Shared::Types::Async::OperationCanceledException(QStringLiteral("The form was cancelled."))));
}

} // namespace Kestrova::ViewModels::Dialogs
