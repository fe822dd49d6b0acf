#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Framework/Dialogs/DialogOperationBase.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::ViewModels::Dialogs {

// Asks for the password of a protected document and unlocks it. A wrong
// password keeps the form open until the password is edited.
class PasswordPromptFormViewModel final : public DialogOperationBase
{
public:
    PasswordPromptFormViewModel();
    // Unlocked at once for a document that has no password.
    explicit PasswordPromptFormViewModel(std::shared_ptr<Shared::Document::IDocument> document);

    int Id() const override { return static_cast<int>(Framework::Views::ViewType::PasswordPromptModal); }

    QString Title() const { return _title; }
    void SetTitle(QString value) { _title = std::move(value); }
    void SetPassword(const QString& value);
    bool IsInvalidPassword() const { return _isInvalidPassword; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool CanUnlock() const { return _canUnlock; }
    bool CanCancel() const { return _canCancel; }

    void OnUnlock();
    void OnCancel();

private:
    std::shared_ptr<Shared::Document::IDocument> _document;
    QString _title;
    // Held only between edits and the unlock; never logged.
    QString _password;
    bool _isInvalidPassword = false;
    bool _isUnlocked = false;
    bool _canUnlock = false;
    bool _canCancel = true;
};

// A plain confirm or cancel question; the outcome is Confirmed.
class MergePromptFormViewModel final : public DialogOperationBase
{
public:
    int Id() const override { return static_cast<int>(Framework::Views::ViewType::MergePromptModal); }

    bool IsConfirmed() const { return _confirmed; }
    bool CanSubmit() const { return _enabled; }
    bool CanCancel() const { return _enabled; }
    void OnSubmit();
    void OnCancel();

private:
    bool _confirmed = false;
    bool _enabled = true;
};

} // namespace Kestrova::ViewModels::Dialogs
