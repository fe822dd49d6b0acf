/*
 * Runs the signature bank: lists the stored signatures, keeps one selected, creates and deletes
 * them, and answers the form through Insert or Cancel. OnInitialize() fills the list from the
 * signature service; after that, changes of selection go through SetSelectedSignature(), which has
 * UpdateCommands() work out what may be run. Creating opens a nested CreateSignatureViewModel and
 * waits for its answer, and a set _createSignatureVM marks that phase. Create() and Delete() take
 * the bank as a shared pointer, so it stays alive until they end, even if its window lets go of
 * it.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureSelectionViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IDialogService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QColor>

namespace Kestrova::Views::Parts::Dialogs {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

SignatureSelectionViewModel::SignatureSelectionViewModel(
    std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
    std::shared_ptr<Services::IDialogService> dialogService, bool isInsertMode)
    : _signatureService(std::move(signatureService)), _dialogService(std::move(dialogService)), _isInsertMode(isInsertMode)
{
    Guard::IsNotNull(_signatureService, "signatureService");
    Guard::IsNotNull(_dialogService, "dialogService");
}

int SignatureSelectionViewModel::Id() const
{
    return static_cast<int>(Framework::Views::ViewType::SignatureSelectionModal);
}

SharedTask<void> SignatureSelectionViewModel::OnInitialize()
{
    auto loading = _signatureService->InitializationTask();
    try {
        co_await std::move(loading);
    } catch (...) {
        // A failed load is only logged; the list is still filled with whatever the service holds.
        Logger::Write(std::current_exception(), true, QStringLiteral("The signature bank did not load."));
    }
    // Cleared after the wait and just before filling, so a repeated call rebuilds the list instead
    // of doubling it.
    Signatures.Clear();
    QList<Item> items;
    for (const auto& signature : _signatureService->Signatures())
        items.append(std::make_shared<SignatureViewModel>(signature));
    Signatures.AddRange(items);
}

void SignatureSelectionViewModel::SetSelectedSignature(Item value)
{
    if (_selectedSignature != value) {
        _selectedSignature = std::move(value);
        RaisePropertyChanged("SelectedSignature");
        RaisePropertyChanged("SelectedIndex");
    }
    // Runs even when the selection stays the same, as the commands also depend on the answer and
    // the nested form.
    UpdateCommands();
}

int SignatureSelectionViewModel::SelectedIndex() const
{
    return _selectedSignature ? Signatures.IndexOf(_selectedSignature) : -1;
}

void SignatureSelectionViewModel::SetSelectedIndex(int index)
{
    // With three signatures, 0 to 2 select one, while -1 or 3 clears the selection.
    SetSelectedSignature(index >= 0 && index < Signatures.Count() ? Signatures[index] : nullptr);
}

// Insert needs an unanswered bank, no nested form, insert mode and a selection; Delete needs only
// the first and the last. Call this after one of these has changed, since nothing else recomputes
// them together.
void SignatureSelectionViewModel::UpdateCommands()
{
    const bool open = !IsAnswered() && !_createSignatureVM;
    CommandInsert.SetIsEnabled(open && _isInsertMode && _selectedSignature);
    CommandDelete.SetIsEnabled(!IsAnswered() && _selectedSignature);
}

void SignatureSelectionViewModel::OnInsert()
{
    if (!_isInsertMode || !_selectedSignature)
        return;
    CommandCancel.SetIsEnabled(false);
    CommandCreate.SetIsEnabled(false);
    CommandInsert.SetIsEnabled(false);
    // The selection is left in place because FormSignatureChooser::Choose() reads it once the
    // answer arrives.
    Complete(true);
}

void SignatureSelectionViewModel::OnCancel()
{
    CommandCancel.SetIsEnabled(false);
    Complete(false);
}

// Shows a localized message and waits for it to finish. Failures are logged and go no further, so
// callers can await this as their last step without a handler. The keys are taken by value because
// the coroutine may outlive the caller's strings.
SharedTask<void> SignatureSelectionViewModel::Tell(QString titleKey, QString messageKey)
{
    try {
        auto telling = _dialogService->ShowMessageOkOnly(Localizer::LocalizeByKeyOrDefault(titleKey, {}),
                                                         Localizer::LocalizeByKeyOrDefault(messageKey, {}));
        co_await std::move(telling);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to tell the signature bank's failure"));
    }
}

SharedTask<void> SignatureSelectionViewModel::OnDelete()
{
    // The selection is copied into the call, so a later pick cannot change which signature is
    // deleted.
    return Delete(shared_from_this(), _selectedSignature);
}

SharedTask<void> SignatureSelectionViewModel::Delete(std::shared_ptr<SignatureSelectionViewModel> self, Item item)
{
    if (!item)
        co_return;
    self->CommandDelete.SetIsEnabled(false);
    // C++ does not allow co_await inside a catch block, so the outcome is noted here and the
    // failure message is shown after the handler.
    bool removed = false;
    try {
        auto removing = self->_signatureService->Remove(item->Data()->Id);
        co_await std::move(removing);
        removed = true;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to delete a signature."));
    }
    if (removed) {
        self->Signatures.Remove(item);
        // Another signature may have been picked during the wait; that pick is kept.
        if (self->_selectedSignature == item)
            self->SetSelectedSignature(nullptr);
    }
    // Comes before the message, so the commands are up to date while it is open.
    self->UpdateCommands();
    if (!removed) {
        auto telling = self->Tell(QStringLiteral("SignatureDeleteFailedTitle"), QStringLiteral("SignatureDeleteFailedMessage"));
        co_await std::move(telling);
    }
}

SharedTask<void> SignatureSelectionViewModel::OnCreate()
{
    return Create(shared_from_this());
}

SharedTask<void> SignatureSelectionViewModel::Create(std::shared_ptr<SignatureSelectionViewModel> self)
{
    // Only one nested form can be open at a time, and none once the bank is answered.
    if (self->_createSignatureVM || self->IsAnswered())
        co_return;
    self->CommandCancel.SetIsEnabled(false);
    self->CommandCreate.SetIsEnabled(false);
    self->CommandInsert.SetIsEnabled(false);
    auto form = std::make_shared<CreateSignatureViewModel>();
    // The local pointer keeps the nested form alive after this member is reset, as
    // ExtractSignature() is called on it afterwards.
    self->_createSignatureVM = form;
    // The bank's code-behind listens for this name and builds or removes the nested face.
    // IsCreating is derived from the same pointer, so the two are raised together.
    self->RaisePropertyChanged("CreateSignatureVM");
    self->RaisePropertyChanged("IsCreating");
    bool saved = false;
    try {
        saved = co_await form->Answer();
    } catch (...) {
        // A nested form that ends in an exception counts as one closed without saving.
        saved = false;
    }
    self->CommandCancel.SetIsEnabled(!self->IsAnswered());
    self->CommandCreate.SetIsEnabled(!self->IsAnswered());
    // Must come before UpdateCommands(), which keeps Insert off as long as a nested form is set.
    self->_createSignatureVM.reset();
    self->RaisePropertyChanged("CreateSignatureVM");
    self->RaisePropertyChanged("IsCreating");
    self->UpdateCommands();
    if (!saved)
        co_return;
    const auto signature = form->ExtractSignature();
    auto item = std::make_shared<SignatureViewModel>(signature);
    // Listed and selected before it is stored, so it shows without waiting for the service; if
    // Add() fails, it is taken out again below.
    self->Signatures.Add(item);
    self->SetSelectedSignature(item);
    bool stored = false;
    try {
        auto adding = self->_signatureService->Add(signature);
        co_await std::move(adding);
        stored = true;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to save a signature."));
    }
    if (stored)
        co_return;
    self->Signatures.Remove(item);
    if (self->_selectedSignature == item)
        self->SetSelectedSignature(nullptr);
    auto telling = self->Tell(QStringLiteral("SignatureSaveFailedTitle"), QStringLiteral("SignatureSaveFailedMessage"));
    co_await std::move(telling);
}

// Names what the markup can read, set and run. The table is built on the first call and shared by
// all instances, which works because its entries capture nothing and get the view model as an
// argument. SelectedIndex is the only property here with a setter. The colours go through
// fromRgba() to keep their alpha, which QColor's plain QRgb constructor would drop.
const Shared::Foundation::Qml::BindingTable<SignatureSelectionViewModel>& SignatureSelectionViewModel::Bindings()
{
    using VM = SignatureSelectionViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("IsInsertMode", &VM::IsInsertMode)
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Property("IsCreating", [](const VM& vm) { return vm.CreateSignatureVM() != nullptr; })
            .ViewModel("CreateSignatureVM", [](VM& vm) { return vm.CreateSignatureVM(); })
            .Command("CommandCancel", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCancel; })
            .Command("CommandCreate", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCreate; })
            .Command("CommandInsert", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandInsert; })
            .Command("CommandDelete", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandDelete; })
            .List("Signatures", &VM::Signatures,
                  {{QByteArrayLiteral("name"), [](const Item& i) { return QVariant(i->Name()); }},
                   {QByteArrayLiteral("company"), [](const Item& i) { return QVariant(i->Company()); }},
                   {QByteArrayLiteral("isDisplayName"), [](const Item& i) { return QVariant(i->IsDisplayName()); }},
                   {QByteArrayLiteral("fill"), [](const Item& i) { return QVariant(QColor::fromRgba(i->Fill().Value())); }},
                   {QByteArrayLiteral("stroke"), [](const Item& i) { return QVariant(QColor::fromRgba(i->Stroke().Value())); }},
                   {QByteArrayLiteral("strokeThickness"), [](const Item& i) { return QVariant(i->StrokeThickness()); }},
                   {QByteArrayLiteral("svgPath"), [](const Item& i) { return QVariant(i->SvgPath()); }},
                   {QByteArrayLiteral("inkBounds"), [](const Item& i) { return QVariant(i->SignaturePath().boundingRect()); }}});
    return table;
}

} // namespace Kestrova::Views::Parts::Dialogs
