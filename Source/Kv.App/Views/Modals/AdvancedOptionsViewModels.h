#pragma once

#include "Kv.App/Framework/Views/Enums.h"

#include "Kv.App/Services/IDialogOperation.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Views::Modals {

// A legacy form that ends with the user's yes or no. Its operation task ends
// when it has an answer; a form whose window went away is cancelled.
class AnsweredDialog : public Shared::Foundation::ViewModelBase2, public ::Kestrova::Services::IDialogOperation
{
public:
    AnsweredDialog();

    Shared::Types::Async::SharedTask<void> Task() const override { return _closed; }
    // True for the confirming command, false for cancel.
    Shared::Types::Async::SharedTask<bool> Answer() const { return _answer.Task(); }
    bool IsAnswered() const { return _answered; }
    // Ends the form without an answer: its awaiters see a cancellation.
    void Cancel() override;

protected:
    void Complete(bool answer);
    virtual void RefreshCommands() = 0;

private:
    static Shared::Types::Async::SharedTask<void> WaitClosed(Shared::Types::Async::SharedTask<bool> answer);

    Shared::Types::Async::TaskCompletionSource<bool> _answer;
    Shared::Types::Async::SharedTask<void> _closed;
    bool _answered = false;
};

// The save-as options: an optimised copy (on at first), annotated pages only
// (off at first).
class SaveAdvancedViewModel final : public AnsweredDialog
{
public:
    int Id() const override { return static_cast<int>(Framework::Views::ViewType::SaveAdvancedModal); }
    bool IsOptimized() const { return _isOptimized; }
    void SetIsOptimized(bool value) { SetValue(_isOptimized, value, "IsOptimized"); }
    bool IsAnnotatedPagesOnly() const { return _isAnnotatedPagesOnly; }
    void SetIsAnnotatedPagesOnly(bool value) { SetValue(_isAnnotatedPagesOnly, value, "IsAnnotatedPagesOnly"); }

    Shared::Foundation::RelayCommand<> CommandSaveAs{[this] { Complete(true); }, [this] { return !IsAnswered(); }};
    Shared::Foundation::RelayCommand<> CommandCancel{[this] { Complete(false); }, [this] { return !IsAnswered(); }};

    static const Shared::Foundation::Qml::BindingTable<SaveAdvancedViewModel>& Bindings();

protected:
    void RefreshCommands() override
    {
        CommandSaveAs.Refresh();
        CommandCancel.Refresh();
    }

private:
    bool _isOptimized = true;
    bool _isAnnotatedPagesOnly = false;
};

// The print options: annotated pages only (off at first).
class PrintAdvancedViewModel final : public AnsweredDialog
{
public:
    int Id() const override { return static_cast<int>(Framework::Views::ViewType::PrintAdvancedModal); }
    bool IsAnnotatedPagesOnly() const { return _isAnnotatedPagesOnly; }
    void SetIsAnnotatedPagesOnly(bool value) { SetValue(_isAnnotatedPagesOnly, value, "IsAnnotatedPagesOnly"); }

    Shared::Foundation::RelayCommand<> CommandConfirm{[this] { Complete(true); }, [this] { return !IsAnswered(); }};
    Shared::Foundation::RelayCommand<> CommandCancel{[this] { Complete(false); }, [this] { return !IsAnswered(); }};

    static const Shared::Foundation::Qml::BindingTable<PrintAdvancedViewModel>& Bindings();

protected:
    void RefreshCommands() override
    {
        CommandConfirm.Refresh();
        CommandCancel.Refresh();
    }

private:
    bool _isAnnotatedPagesOnly = false;
};

} // namespace Kestrova::Views::Modals
