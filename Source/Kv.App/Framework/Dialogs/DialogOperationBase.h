#pragma once

#include "Kv.App/Services/IDialogOperation.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <memory>

// The legacy forms' operations the tools and services below the views open
// lie here; the rest of the forms are in ViewModels/Dialogs.
namespace Kestrova::ViewModels::Dialogs {

// A form whose task ends once: completed by its submit or delete, failed
// with OperationCanceledException by its cancel (the queue's callers catch
// that). Later answers change nothing.
class DialogOperationBase : public ::Kestrova::Services::IDialogOperation
{
public:
    DialogOperationBase() = default;
    // A second form over the same task: whichever answers first ends it.
    struct SameTaskAs
    {
        const DialogOperationBase& Other;
    };
    explicit DialogOperationBase(SameTaskAs same) : _done(same.Other._done) {}

    ::Kestrova::Shared::Types::Async::SharedTask<void> Task() const override { return _done->Task(); }
    const void* TaskKey() const override { return _done.get(); }
    bool IsClosed() const { return _closed; }
    void Cancel() override;

protected:
    // False when the form was closed already.
    bool Close();
    // Ends the task with that error; false when the form was closed already.
    bool Fail(std::exception_ptr error);

private:
    std::shared_ptr<::Kestrova::Shared::Types::Async::TaskCompletionSource<void>> _done =
        std::make_shared<::Kestrova::Shared::Types::Async::TaskCompletionSource<void>>();
    bool _closed = false;
};

} // namespace Kestrova::ViewModels::Dialogs
