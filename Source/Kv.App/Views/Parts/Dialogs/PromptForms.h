#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Services {
class IDialogOperation;
}

namespace Kestrova::ViewModels::Dialogs {
class PasswordPromptFormViewModel;
class MergePromptFormViewModel;
}

namespace Kestrova::Views::Parts::Dialogs {

// What the password prompt's face binds. The form holds no change events,
// so the face is told after each call made through here.
class PasswordPromptFormBridge final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ Title CONSTANT)
    Q_PROPERTY(bool isInvalidPassword READ IsInvalidPassword NOTIFY changed)
    Q_PROPERTY(bool canUnlock READ CanUnlock NOTIFY changed)
    Q_PROPERTY(bool canCancel READ CanCancel NOTIFY changed)

public:
    explicit PasswordPromptFormBridge(std::weak_ptr<ViewModels::Dialogs::PasswordPromptFormViewModel> form,
                                      QObject* parent = nullptr);

    QString Title() const;
    bool IsInvalidPassword() const;
    bool CanUnlock() const;
    bool CanCancel() const;

    // Write only: the face never reads the secret back.
    Q_INVOKABLE void setPassword(const QString& value);
    Q_INVOKABLE void unlock();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

private:
    std::weak_ptr<ViewModels::Dialogs::PasswordPromptFormViewModel> _form;
};

// What the merge question's face binds.
class MergePromptFormBridge final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canSubmit READ CanSubmit NOTIFY changed)
    Q_PROPERTY(bool canCancel READ CanCancel NOTIFY changed)

public:
    explicit MergePromptFormBridge(std::weak_ptr<ViewModels::Dialogs::MergePromptFormViewModel> form,
                                   QObject* parent = nullptr);

    bool CanSubmit() const;
    bool CanCancel() const;
    Q_INVOKABLE void submit();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

private:
    std::weak_ptr<ViewModels::Dialogs::MergePromptFormViewModel> _form;
};

// The password prompt's or the merge question's view, bound to the form and
// placed under parent; null for any other form. A markup error throws
// InvalidOperationException.
QQuickItem* CreatePromptFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                 QQuickItem* parent);

} // namespace Kestrova::Views::Parts::Dialogs
