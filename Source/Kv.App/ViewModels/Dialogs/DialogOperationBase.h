#pragma once

#include "Kv.App/Services/IDialogOperation.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::ViewModels::Dialogs {

// A form whose task ends once: completed by its submit or delete, failed
// with OperationCanceledException by its cancel (the queue's callers catch
// that). Later answers change nothing.
class DialogOperationBase : public ::Kestrova::Services::IDialogOperation
{
public:
    ::Kestrova::Shared::Types::Async::SharedTask<void> Task() const override { return _done.Task(); }
    bool IsClosed() const { return _closed; }
    void Cancel() override;

protected:
    // False when the form was closed already.
    bool Close();

private:
    ::Kestrova::Shared::Types::Async::TaskCompletionSource<void> _done;
    bool _closed = false;
};

} // namespace Kestrova::ViewModels::Dialogs
