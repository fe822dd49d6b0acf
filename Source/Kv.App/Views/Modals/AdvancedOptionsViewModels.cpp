/*
 * Gives a dialog a single outcome, yes, no or cancelled, and exposes it as two tasks: one carries
 * the answer or the cancellation, the other just ends. Whichever of Complete and Cancel comes
 * first wins, and later calls do nothing. The binding tables give QML the options and commands by
 * name.
 */
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Views::Modals {

using Shared::Types::Async::SharedTask;

// _closed is built from _answer, so _answer must stay declared before it in the class.
AnsweredDialog::AnsweredDialog() : _closed(WaitClosed(_answer.Task())) {}

// The queue only needs to know the form is done, not how it ended.
SharedTask<void> AnsweredDialog::WaitClosed(SharedTask<bool> answer)
{
    // A cancellation is swallowed here, so Task() ends normally while awaiters of Answer() still
    // see it.
    try {
        co_await answer;
    } catch (const Shared::Types::Async::OperationCanceledException&) {
    }
}

void AnsweredDialog::Complete(bool answer)
{
    if (_answered)
        return;
    // Set before the commands refresh, because their conditions read IsAnswered. The result comes
    // last, so code it resumes finds the form already closed to further answers.
    _answered = true;
    RaisePropertyChanged("IsAnswered");
    RefreshCommands();
    _answer.TrySetResult(answer);
}

void AnsweredDialog::Cancel()
{
    if (_answered)
        return;
    _answered = true;
    RaisePropertyChanged("IsAnswered");
    RefreshCommands();
    _answer.TrySetCanceled();
}

const Shared::Foundation::Qml::BindingTable<SaveAdvancedViewModel>& SaveAdvancedViewModel::Bindings()
{
    using VM = SaveAdvancedViewModel;
    // Built on the first call and shared by all instances. The property names must match those
    // raised on change.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsOptimized", &VM::IsOptimized, &VM::SetIsOptimized)
                                  .Property("IsAnnotatedPagesOnly", &VM::IsAnnotatedPagesOnly,
                                            &VM::SetIsAnnotatedPagesOnly)
                                  .Property("IsAnswered", &VM::IsAnswered)
                                  .Command("CommandSaveAs", &VM::CommandSaveAs)
                                  .Command("CommandCancel", &VM::CommandCancel);
    return table;
}

const Shared::Foundation::Qml::BindingTable<PrintAdvancedViewModel>& PrintAdvancedViewModel::Bindings()
{
    using VM = PrintAdvancedViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsAnnotatedPagesOnly", &VM::IsAnnotatedPagesOnly,
                                            &VM::SetIsAnnotatedPagesOnly)
                                  .Property("IsAnswered", &VM::IsAnswered)
                                  .Command("CommandConfirm", &VM::CommandConfirm)
                                  .Command("CommandCancel", &VM::CommandCancel);
    return table;
}

} // namespace Kestrova::Views::Modals
