#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.App/Views/Parts/Dialogs/CreateSignatureViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureViewModel.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <memory>

namespace Kestrova::Services {
class IDialogService;
}

namespace Kestrova::Views::Parts::Dialogs {

// The signature bank as a legacy form: pick one to insert, delete one, or
// draw a new one in the simple form shown inside this one. Insert answers
// true with the choice in SelectedSignature; Cancel answers false.
class SignatureSelectionViewModel final : public Modals::AnsweredDialog,
                                          public std::enable_shared_from_this<SignatureSelectionViewModel>
{
public:
    using Item = std::shared_ptr<SignatureViewModel>;

    // Throws ArgumentNullException naming "signatureService" or "dialogService".
    SignatureSelectionViewModel(std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                                std::shared_ptr<Services::IDialogService> dialogService, bool isInsertMode);

    int Id() const override;

    Shared::Types::Collections::ObservableCollectionX<Item> Signatures;
    const Item& SelectedSignature() const { return _selectedSignature; }
    void SetSelectedSignature(Item value);
    // The row as the view picks it; -1 for none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    bool IsInsertMode() const { return _isInsertMode; }
    const std::shared_ptr<CreateSignatureViewModel>& CreateSignatureVM() const { return _createSignatureVM; }

    Shared::Foundation::DelegateCommand<> CommandCancel{[this] { OnCancel(); }};
    Shared::Foundation::DelegateCommand<> CommandCreate{[this] { (void)OnCreate(); }};
    Shared::Foundation::DelegateCommand<> CommandInsert{[this] { OnInsert(); }, false};
    Shared::Foundation::DelegateCommand<> CommandDelete{[this] { (void)OnDelete(); }, false};

    // Fills the list from the bank once it has loaded.
    Shared::Types::Async::SharedTask<void> OnInitialize();
    void OnInsert();
    void OnCancel();
    // The row goes once the bank removed it; a failure keeps it and is told.
    Shared::Types::Async::SharedTask<void> OnDelete();
    // Ends once the simple form is gone and, after Save, the bank stored
    // the new signature; a failed store takes the row back and is told.
    Shared::Types::Async::SharedTask<void> OnCreate();

    static const Shared::Foundation::Qml::BindingTable<SignatureSelectionViewModel>& Bindings();

protected:
    // An answered form offers no insert or delete.
    void RefreshCommands() override { UpdateCommands(); }

private:
    static Shared::Types::Async::SharedTask<void> Delete(std::shared_ptr<SignatureSelectionViewModel> self, Item item);
    static Shared::Types::Async::SharedTask<void> Create(std::shared_ptr<SignatureSelectionViewModel> self);
    Shared::Types::Async::SharedTask<void> Tell(QString titleKey, QString messageKey);
    void UpdateCommands();

    std::shared_ptr<Services::Signatures::ISignatureService> _signatureService;
    std::shared_ptr<Services::IDialogService> _dialogService;
    bool _isInsertMode;
    Item _selectedSignature;
    std::shared_ptr<CreateSignatureViewModel> _createSignatureVM;
};

} // namespace Kestrova::Views::Parts::Dialogs
