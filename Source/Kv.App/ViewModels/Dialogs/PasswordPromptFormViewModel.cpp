/*
 * Backs two prompts: one tries a typed password on a document, the other takes a plain confirm or
 * cancel. Submits and cancels return at once on a closed form, and results are stored before the
 * task ends.
 */
#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"

#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <utility>

namespace Kestrova::ViewModels::Dialogs {

PasswordPromptFormViewModel::PasswordPromptFormViewModel()
    : _title(Shared::Services::Localization::Localizer::Localize(QStringLiteral("PasswordProtected")))
{
}

PasswordPromptFormViewModel::PasswordPromptFormViewModel(std::shared_ptr<Shared::Document::IDocument> document)
    : PasswordPromptFormViewModel()
{
    _document = std::move(document);
    // No document counts as unlocked. The form is not closed here, so its task still waits for an
    // answer.
    _isUnlocked = !_document || !_document->IsPasswordProtected();
}

void PasswordPromptFormViewModel::SetPassword(const QString& value)
{
    // A failed unlock has emptied the field, so the same text typed again counts as an edit and
    // enables the unlock.
    if (value == _password)
        return;
    _password = value;
    _canUnlock = !_password.isEmpty() && !IsClosed();
    _isInvalidPassword = false;
}

void PasswordPromptFormViewModel::OnUnlock()
{
    if (IsClosed() || !_canUnlock)
        return;
    _canUnlock = false;
    // The secret lives only as long as this call needs it.
    const QString secret = std::exchange(_password, QString());
    _isUnlocked = _document && _document->SetPassword(secret);
    if (!_isUnlocked) {
        _isInvalidPassword = true;
        return;
    }
    Close();
}

void PasswordPromptFormViewModel::OnCancel()
{
    if (IsClosed())
        return;
    _canCancel = false;
    _canUnlock = false;
    Cancel();
}

void MergePromptFormViewModel::OnSubmit()
{
    if (IsClosed())
        return;
    _enabled = false;
    // Set before Close, so code resumed by the task reads the answer.
    _confirmed = true;
    Close();
}

void MergePromptFormViewModel::OnCancel()
{
    if (IsClosed())
        return;
    _enabled = false;
    Cancel();
}

} // namespace Kestrova::ViewModels::Dialogs
