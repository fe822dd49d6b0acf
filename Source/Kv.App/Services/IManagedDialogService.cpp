/*
 * Implements the confirmations that need no caller-chosen value type, by forwarding to the
 * templates of the header with T as bool. Labels go through unchanged, and the blank-label and
 * no-choice rules are applied further down, in ShowDialogHelper.
 */
#include "Kv.App/Services/IManagedDialogService.h"

namespace Kestrova::Services {

using Shared::Types::Async::SharedTask;

// With one button there is nothing to tell apart, so the task only signals that the dialog has
// ended, whether by the button or without a choice.
SharedTask<void> IManagedDialogService::Show1ButtonConfirmation(QString title, QString message,
                                                                QString primaryButtonLabel, double mainContentMaxWidth,
                                                                ManagedDialogTheme theme, ExtraContent extraContent)
{
    // The second, third and check-box labels are empty, which leaves those parts out. All three
    // values are false because the answer is dropped.
    auto showing = ShowDialogHelper<bool>(std::move(title), std::move(message), std::move(primaryButtonLabel), false,
                                          {}, false, {}, false, {}, false, mainContentMaxWidth, theme,
                                          std::move(extraContent));
    co_await std::move(showing);
}

SharedTask<bool> IManagedDialogService::Show2ButtonConfirmation(QString title, QString message,
                                                                QString primaryButtonLabel,
                                                                QString secondaryButtonLabel,
                                                                double mainContentMaxWidth, ManagedDialogTheme theme,
                                                                ExtraContent extraContent)
{
    // The explicit bool selects the template overload. Primary gives true and secondary false; a
    // dialog ended without a choice also gives false, as the blank third label makes the second
    // value the fallback.
    return Show2ButtonConfirmation<bool>(std::move(title), std::move(message), std::move(primaryButtonLabel), true,
                                         std::move(secondaryButtonLabel), false, mainContentMaxWidth, theme,
                                         std::move(extraContent));
}

SharedTask<IManagedDialogService::WithCheckbox<bool>> IManagedDialogService::Show2ButtonConfirmationWithCheckbox(
    QString title, QString message, QString primaryButtonLabel, QString secondaryButtonLabel, QString checkboxLabel,
    bool defaultCheckboxValue, double mainContentMaxWidth, ManagedDialogTheme theme, ExtraContent extraContent)
{
    // Same mapping as above, but the pair is kept whole: first is the choice, second the state of
    // the check box.
    return Show2ButtonConfirmationWithCheckbox<bool>(std::move(title), std::move(message),
                                                     std::move(primaryButtonLabel), true,
                                                     std::move(secondaryButtonLabel), false, std::move(checkboxLabel),
                                                     defaultCheckboxValue, mainContentMaxWidth, theme,
                                                     std::move(extraContent));
}

} // namespace Kestrova::Services
