/*
 * Connects the password and merge prompts to their QML faces. The bridges hold their forms weakly
 * and lock them for each read or call, so a face that outlives its form sees empty or false values
 * and its calls do nothing. Each call is followed by a change signal that makes the face read the
 * state again.
 */
#include "Kv.App/Views/Parts/Dialogs/PromptForms.h"

#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"
#include "Kv.App/Views/BoundFace.h"

namespace Kestrova::Views::Parts::Dialogs {

using ViewModels::Dialogs::MergePromptFormViewModel;
using ViewModels::Dialogs::PasswordPromptFormViewModel;
using Views::CreatePlacedFace;

PasswordPromptFormBridge::PasswordPromptFormBridge(std::weak_ptr<PasswordPromptFormViewModel> form, QObject* parent)
    : QObject(parent), _form(std::move(form))
{
}

QString PasswordPromptFormBridge::Title() const
{
    auto f = _form.lock();
    // The lock keeps the form alive while its title is read; an expired form gives an empty title.
    return f ? f->Title() : QString();
}

bool PasswordPromptFormBridge::IsInvalidPassword() const
{
    auto f = _form.lock();
    return f && f->IsInvalidPassword();
}

bool PasswordPromptFormBridge::CanUnlock() const
{
    auto f = _form.lock();
    return f && f->CanUnlock();
}

bool PasswordPromptFormBridge::CanCancel() const
{
    auto f = _form.lock();
    // An expired form also disables the cancel button, as there is nothing left to answer.
    return f && f->CanCancel();
}

void PasswordPromptFormBridge::setPassword(const QString& value)
{
    if (auto f = _form.lock())
        f->SetPassword(value);
    // Without this signal the face would not learn that the new password may have changed
    // canUnlock.
    Q_EMIT changed();
}

void PasswordPromptFormBridge::unlock()
{
    // The local shared pointer keeps the form alive through OnUnlock, even if the call makes its
    // owner let go of it.
    if (auto f = _form.lock())
        f->OnUnlock();
    // The local pointer is released by now. If it was the last owner, the reads triggered here
    // find the form gone and return false.
    Q_EMIT changed();
}

void PasswordPromptFormBridge::cancel()
{
    if (auto f = _form.lock())
        f->OnCancel();
    Q_EMIT changed();
}

MergePromptFormBridge::MergePromptFormBridge(std::weak_ptr<MergePromptFormViewModel> form, QObject* parent)
    : QObject(parent), _form(std::move(form))
{
}

bool MergePromptFormBridge::CanSubmit() const
{
    auto f = _form.lock();
    return f && f->CanSubmit();
}

bool MergePromptFormBridge::CanCancel() const
{
    auto f = _form.lock();
    return f && f->CanCancel();
}

void MergePromptFormBridge::submit()
{
    // Locked for the whole call, as in the password bridge, since submitting may end the form's
    // life.
    if (auto f = _form.lock())
        f->OnSubmit();
    Q_EMIT changed();
}

void MergePromptFormBridge::cancel()
{
    if (auto f = _form.lock())
        f->OnCancel();
    Q_EMIT changed();
}

QQuickItem* CreatePromptFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                 QQuickItem* parent)
{
    // The bridge turns this shared pointer into a weak one, so it does not extend the form's life;
    // another owner must hold the form while the face is in use.
    if (auto password = std::dynamic_pointer_cast<PasswordPromptFormViewModel>(form))
        return CreatePlacedFace(engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/PasswordPromptForm.qml")),
                                QStringLiteral("form"), new PasswordPromptFormBridge(password), parent,
                                QStringLiteral("password form"));
    if (auto merge = std::dynamic_pointer_cast<MergePromptFormViewModel>(form))
        return CreatePlacedFace(engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/MergePromptForm.qml")),
                                QStringLiteral("form"), new MergePromptFormBridge(merge), parent,
                                QStringLiteral("merge form"));
    return nullptr;
}

} // namespace Kestrova::Views::Parts::Dialogs
