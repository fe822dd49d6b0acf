#pragma once

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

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
