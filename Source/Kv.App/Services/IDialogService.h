#pragma once

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Services {

class IManagedDialogService;

// The confirmations most of the application asks, with the standard
// labels and width, and a dialog whose text the user can select and copy.
class IDialogService
{
public:
    using Command = std::shared_ptr<Shared::Foundation::ICommand>;

    virtual ~IDialogService() = default;

    virtual Shared::Types::Async::SharedTask<void> ShowMessageOkOnly(QString title, QString message) = 0;
    // True for Yes.
    virtual Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) = 0;
    // True for the left (primary) button.
    virtual Shared::Types::Async::SharedTask<bool> Show2ButtonConfirmation(QString title, QString message,
                                                                           QString leftButtonLabel,
                                                                           QString rightButtonLabel) = 0;
    // True for left, false for middle, none for right or no choice.
    virtual Shared::Types::Async::SharedTask<std::optional<bool>> Show3ButtonConfirmation(
        QString title, QString message, QString leftButtonLabel, QString middleButtonLabel,
        QString rightButtonLabel) = 0;
    template <typename T>
    Shared::Types::Async::SharedTask<T> Show3ButtonConfirmation(QString title, QString message,
                                                                QString leftButtonLabel, QString middleButtonLabel,
                                                                QString rightButtonLabel, T leftButtonValue,
                                                                T middleButtonValue, T rightButtonValue);
    // The choices "of T" with the width of the message, the dialog's theme as
    // its number and content shown below the message; a dialog that ends
    // without a choice answers like its last button.
    template <typename T>
    Shared::Types::Async::SharedTask<T> Show2ButtonConfirmation(QString title, QString message, QString primaryLabel,
                                                                T primaryValue, QString secondaryLabel,
                                                                T secondaryValue, double width, int theme,
                                                                QPointer<QQuickItem> extraContent);
    template <typename T>
    Shared::Types::Async::SharedTask<T> Show3ButtonConfirmation(QString title, QString message, QString primaryLabel,
                                                                T primaryValue, QString secondaryLabel,
                                                                T secondaryValue, QString tertiaryLabel,
                                                                T tertiaryValue, double width, int theme,
                                                                QPointer<QQuickItem> extraContent);
    // Completes when the dialog has closed; the commands carry the effect.
    // One such dialog at a time in the whole process. A button without its
    // label or command is not shown.
    virtual Shared::Types::Async::SharedTask<void> ShowDialogWithSelectableContent(
        QString title, QString content, QString closeLabel, Command closeCommand, QString primaryLabel = {},
        Command primaryCommand = {}, QString secondaryLabel = {}, Command secondaryCommand = {}) = 0;

protected:
    virtual IManagedDialogService& ManagedDialogs() = 0;
};

} // namespace Kestrova::Services

#include "Kv.App/Services/IManagedDialogService.h"

namespace Kestrova::Services {

template <typename T>
Shared::Types::Async::SharedTask<T> IDialogService::Show2ButtonConfirmation(
    QString title, QString message, QString primaryLabel, T primaryValue, QString secondaryLabel, T secondaryValue,
    double width, int theme, QPointer<QQuickItem> extraContent)
{
    return ManagedDialogs().Show2ButtonConfirmation<T>(std::move(title), std::move(message), std::move(primaryLabel),
                                                       std::move(primaryValue), std::move(secondaryLabel),
                                                       std::move(secondaryValue), width,
                                                       static_cast<ManagedDialogTheme>(theme), std::move(extraContent));
}

template <typename T>
Shared::Types::Async::SharedTask<T> IDialogService::Show3ButtonConfirmation(
    QString title, QString message, QString primaryLabel, T primaryValue, QString secondaryLabel, T secondaryValue,
    QString tertiaryLabel, T tertiaryValue, double width, int theme, QPointer<QQuickItem> extraContent)
{
    return ManagedDialogs().Show3ButtonConfirmation<T>(
        std::move(title), std::move(message), std::move(primaryLabel), std::move(primaryValue),
        std::move(secondaryLabel), std::move(secondaryValue), std::move(tertiaryLabel), std::move(tertiaryValue), width,
        static_cast<ManagedDialogTheme>(theme), std::move(extraContent));
}

template <typename T>
Shared::Types::Async::SharedTask<T> IDialogService::Show3ButtonConfirmation(QString title, QString message,
                                                                           QString leftButtonLabel,
                                                                           QString middleButtonLabel,
                                                                           QString rightButtonLabel, T leftButtonValue,
                                                                           T middleButtonValue, T rightButtonValue)
{
    return ManagedDialogs().Show3ButtonConfirmation<T>(
        std::move(title), std::move(message), std::move(leftButtonLabel), std::move(leftButtonValue),
        std::move(middleButtonLabel), std::move(middleButtonValue), std::move(rightButtonLabel),
        std::move(rightButtonValue), 400, ManagedDialogTheme::Default, {});
}

} // namespace Kestrova::Services
