/*
 * Asks for a signature by queueing a signature bank form, waiting for its answer and turning the
 * pick into a drawing item. Choose() gets the form from the factory, and FormsOf() makes such a
 * factory from the two services a form needs. A form that is missing, cancelled, closed without
 * inserting or left without a path ends in null, not in an exception.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/FormSignatureChooser.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureSelectionViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolChoiceEditorViews.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QVariant>

namespace Kestrova::Views::Parts::Dialogs {

FormSignatureChooser::FormSignatureChooser(std::shared_ptr<Services::ILegacyModalService> legacyModalService,
                                           FormFactory signatureSelectionViewModelFactory)
    : _legacyModalService(legacyModalService ? std::move(legacyModalService)
                                             : throw Shared::Diagnostics::ArgumentNullException(
                                                   QStringLiteral("legacyModalService"))),
      _factory(signatureSelectionViewModelFactory ? std::move(signatureSelectionViewModelFactory)
                                                  : throw Shared::Diagnostics::ArgumentNullException(
                                                        QStringLiteral("signatureSelectionViewModelFactory")))
{
}

Shared::Types::Async::SharedTask<QQuickItem*> FormSignatureChooser::Choose() const
{
    // The copy lives in the coroutine frame, so the service is held while the form is open,
    // whatever happens to the chooser. No member is read after the wait.
    auto modals = _legacyModalService;
    // Insert mode is what allows the form's Insert command; without it OnInsert() returns without
    // answering.
    const auto form = _factory(true);
    if (!form)
        co_return nullptr;
    modals->Enqueue(form);
    bool inserted = false;
    try {
        inserted = co_await form->Answer();
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        // The form went with its window: nothing was chosen.
        co_return nullptr;
    }
    // A reference into the form, valid because the local form pointer lives until the coroutine
    // ends.
    const auto& chosen = form->SelectedSignature();
    if (!inserted || !chosen || !chosen->PathGeometry())
        co_return nullptr;
    // Made without a parent, so nothing deletes it before the caller takes it over.
    auto* drawing = new Toolbar::Edit::SignatureDrawing();
    drawing->setObjectName(QStringLiteral("FormSignature"));
    drawing->SetSignature(QVariant::fromValue(chosen));
    co_return drawing;
}

FormSignatureChooser::FormFactory
FormSignatureChooser::FormsOf(std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                              std::shared_ptr<Services::IDialogService> dialogService)
{
    // The captured pointers keep both services alive as long as the factory; each call makes a new
    // form.
    return [signatureService, dialogService](bool isInsertMode) {
        return std::make_shared<SignatureSelectionViewModel>(signatureService, dialogService, isInsertMode);
    };
}

} // namespace Kestrova::Views::Parts::Dialogs
