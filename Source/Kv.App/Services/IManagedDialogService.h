/*
 * Offers a family of confirmation calls that all end in one private coroutine, ShowDialogHelper.
 * Each public form fills in the buttons it lacks with empty labels and placeholder values, the
 * helper passes the texts to the virtual ShowManagedDialog, and the button that comes back is
 * translated into the caller's value. Implementations therefore only have to show a dialog and
 * report a button; the mapping, including that of a dialog ended without a choice, is done here
 * once. Forms without a check box drop the second half of the helper's pair.
 */
#pragma once

#include "Kv.App/Services/IManagedDialogManager.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <utility>

namespace Kestrova::Services {

// Confirmations with one to three buttons and an optional check box, shown
// by the window's dialog host. The forms "of T" map the chosen button to the
// caller's value; a dialog that ends without a choice answers like its last
// button.
class IManagedDialogService
{
public:
    using ExtraContent = QPointer<QQuickItem>;
    // First is the value of the chosen button, second the final state of the check box.
    template <typename T>
    using WithCheckbox = std::pair<T, bool>;

    virtual ~IManagedDialogService() = default;

    virtual void FinaliseConstruction(QQuickItem* dialogContainer) = 0;

    Shared::Types::Async::SharedTask<void> Show1ButtonConfirmation(QString title, QString message,
                                                                   QString primaryButtonLabel,
                                                                   double mainContentMaxWidth = 400,
                                                                   ManagedDialogTheme theme = ManagedDialogTheme::Default,
                                                                   ExtraContent extraContent = {});

    // T must be default-constructible here, unlike in the three-button form, because the unused
    // third button still needs a value.
    template <typename T>
    Shared::Types::Async::SharedTask<T> Show2ButtonConfirmation(
        QString title, QString message, QString primaryButtonLabel, T primaryButtonResult,
        QString secondaryButtonLabel, T secondaryButtonResult, double mainContentMaxWidth = 400,
        ManagedDialogTheme theme = ManagedDialogTheme::Default, ExtraContent extraContent = {})
    {
        // The empty third label leaves that button out and also keeps the placeholder T{} from
        // being the fallback: without a choice the secondary value is returned.
        auto showing = ShowDialogHelper<T>(
            std::move(title), std::move(message), std::move(primaryButtonLabel), std::move(primaryButtonResult),
            std::move(secondaryButtonLabel), std::move(secondaryButtonResult), {}, T{}, {}, false,
            mainContentMaxWidth, theme, std::move(extraContent));
        auto answer = co_await std::move(showing);
        // Only the value is passed on; there was no check box, so its state means nothing.
        co_return std::move(answer.first);
    }

    // True when the primary button was chosen.
    Shared::Types::Async::SharedTask<bool> Show2ButtonConfirmation(
        QString title, QString message, QString primaryButtonLabel, QString secondaryButtonLabel,
        double mainContentMaxWidth = 400, ManagedDialogTheme theme = ManagedDialogTheme::Default,
        ExtraContent extraContent = {});

    template <typename T>
    Shared::Types::Async::SharedTask<WithCheckbox<T>> Show2ButtonConfirmationWithCheckbox(
        QString title, QString message, QString primaryButtonLabel, T primaryButtonResult,
        QString secondaryButtonLabel, T secondaryButtonResult, QString checkboxLabel, bool defaultCheckboxValue,
        double mainContentMaxWidth = 400, ManagedDialogTheme theme = ManagedDialogTheme::Default,
        ExtraContent extraContent = {})
    {
        // The pair is exactly what the caller wants, so the helper's task is returned directly and
        // no further coroutine is needed.
        return ShowDialogHelper<T>(std::move(title), std::move(message), std::move(primaryButtonLabel),
                                   std::move(primaryButtonResult), std::move(secondaryButtonLabel),
                                   std::move(secondaryButtonResult), {}, T{}, std::move(checkboxLabel),
                                   defaultCheckboxValue, mainContentMaxWidth, theme, std::move(extraContent));
    }

    Shared::Types::Async::SharedTask<WithCheckbox<bool>> Show2ButtonConfirmationWithCheckbox(
        QString title, QString message, QString primaryButtonLabel, QString secondaryButtonLabel,
        QString checkboxLabel, bool defaultCheckboxValue, double mainContentMaxWidth = 400,
        ManagedDialogTheme theme = ManagedDialogTheme::Default, ExtraContent extraContent = {});

    // The third value is the fallback as long as its label is not blank. With labels "Save",
    // "Discard" and "Cancel", a dialog ended without a choice answers like "Cancel"; with a blank
    // third label it answers like "Discard".
    template <typename T>
    Shared::Types::Async::SharedTask<T> Show3ButtonConfirmation(
        QString title, QString message, QString primaryButtonLabel, T primaryButtonResult,
        QString secondaryButtonLabel, T secondaryButtonResult, QString tertiaryButtonLabel, T tertiaryButtonResult,
        double mainContentMaxWidth = 400, ManagedDialogTheme theme = ManagedDialogTheme::Default,
        ExtraContent extraContent = {})
    {
        auto showing = ShowDialogHelper<T>(
            std::move(title), std::move(message), std::move(primaryButtonLabel), std::move(primaryButtonResult),
            std::move(secondaryButtonLabel), std::move(secondaryButtonResult), std::move(tertiaryButtonLabel),
            std::move(tertiaryButtonResult), {}, false, mainContentMaxWidth, theme, std::move(extraContent));
        auto answer = co_await std::move(showing);
        co_return std::move(answer.first);
    }

    // Left, middle and right are the first, second and third button.
    template <typename T>
    Shared::Types::Async::SharedTask<WithCheckbox<T>> Show3ButtonConfirmationWithCheckbox(
        QString title, QString message, QString leftButtonLabel, T leftButtonResult, QString middleButtonLabel,
        T middleButtonResult, QString rightButtonLabel, T rightButtonResult, QString checkboxLabel,
        bool defaultCheckboxValue, double mainContentMaxWidth = 400,
        ManagedDialogTheme theme = ManagedDialogTheme::Default, ExtraContent extraContent = {})
    {
        return ShowDialogHelper<T>(std::move(title), std::move(message), std::move(leftButtonLabel),
                                   std::move(leftButtonResult), std::move(middleButtonLabel),
                                   std::move(middleButtonResult), std::move(rightButtonLabel),
                                   std::move(rightButtonResult), std::move(checkboxLabel), defaultCheckboxValue,
                                   mainContentMaxWidth, theme, std::move(extraContent));
    }

protected:
    // The host's answer for a configuration built from these texts: a blank
    // second or third label (empty or white space) leaves that button out,
    // a blank check-box label the check box.
    virtual Shared::Types::Async::SharedTask<ManagedDialogAnswer> ShowManagedDialog(
        QString title, QString message, QString primaryButtonLabel, QString secondaryButtonLabel,
        QString tertiaryButtonLabel, QString checkboxLabel, bool defaultCheckboxValue, double mainContentMaxWidth,
        ManagedDialogTheme theme, ExtraContent extraContent) = 0;

    // True for a null string, "" and "   " alike, since trimmed removes white space at both ends.
    static bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

private:
    // Labels and values are taken by value because the coroutine must keep them until the user has
    // answered, long after the caller's arguments may be gone. References here could dangle.
    template <typename T>
    Shared::Types::Async::SharedTask<WithCheckbox<T>> ShowDialogHelper(
        QString title, QString message, QString primaryButtonLabel, T primaryButtonResult,
        QString secondaryButtonLabel, T secondaryButtonResult, QString tertiaryButtonLabel, T tertiaryButtonResult,
        QString checkboxLabel, bool defaultCheckboxValue, double mainContentMaxWidth, ManagedDialogTheme theme,
        ExtraContent extraContent)
    {
        // Must be read before the label is moved into the call below; afterwards its content is
        // unspecified and the fallback could pick the wrong value.
        const bool hasTertiary = !IsBlank(tertiaryButtonLabel);
        auto showing = ShowManagedDialog(std::move(title), std::move(message), std::move(primaryButtonLabel),
                                         std::move(secondaryButtonLabel), std::move(tertiaryButtonLabel),
                                         std::move(checkboxLabel), defaultCheckboxValue, mainContentMaxWidth, theme,
                                         std::move(extraContent));
        // After this await only the coroutine's own copies are used, no member of the service.
        const ManagedDialogAnswer answer = co_await std::move(showing);
        // Each enumerator has its case and there is no default, so a compiler can warn when a new
        // result is added. A value is moved out at most once, as each case returns at once.
        switch (answer.Result) {
        case ManagedDialogResult::OptionButton1:
            co_return WithCheckbox<T>(std::move(primaryButtonResult), answer.CheckboxResult);
        case ManagedDialogResult::OptionButton2:
            co_return WithCheckbox<T>(std::move(secondaryButtonResult), answer.CheckboxResult);
        case ManagedDialogResult::OptionButton3:
            co_return WithCheckbox<T>(std::move(tertiaryButtonResult), answer.CheckboxResult);
        // No button was chosen: leaves the switch for the fallback below.
        case ManagedDialogResult::Error:
            break;
        }
        // Stands in for the last button: the third if it has a label, otherwise the second. The
        // check box's state is handed back here too, so callers get it even when no button was
        // chosen.
        co_return WithCheckbox<T>(hasTertiary ? std::move(tertiaryButtonResult) : std::move(secondaryButtonResult),
                                  answer.CheckboxResult);
    }
};

} // namespace Kestrova::Services
