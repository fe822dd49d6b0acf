/*
 * Turns the loose arguments of a confirmation into one configuration and has the dialog manager
 * show it. ShowManagedDialog logs the request, closes open flyouts, builds the configuration,
 * waits for the manager's task and logs the answer before returning it. The container must be
 * passed on through FinaliseConstruction first, because the manager needs it to draw.
 */
#include "Kv.App/Services/ManagedDialogService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/EnumName.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

ManagedDialogService::ManagedDialogService(std::shared_ptr<IFlyoutManager> flyoutManager,
                                           std::shared_ptr<IManagedDialogManager> dialogManager)
    : _flyoutManager(std::move(flyoutManager)), _dialogManager(std::move(dialogManager))
{
    Guard::IsNotNull(_flyoutManager, "flyoutManager");
    Guard::IsNotNull(_dialogManager, "dialogManager");
}

void ManagedDialogService::FinaliseConstruction(QQuickItem* dialogContainer)
{
    _dialogManager->FinaliseConstruction(dialogContainer);
}

// The strings are taken by value because this is a coroutine: it may be suspended at the wait
// after the caller's own strings have gone.
SharedTask<ManagedDialogAnswer> ManagedDialogService::ShowManagedDialog(
    QString title, QString message, QString primaryButtonLabel, QString secondaryButtonLabel,
    QString tertiaryButtonLabel, QString checkboxLabel, bool defaultCheckboxValue, double mainContentMaxWidth,
    ManagedDialogTheme theme, ExtraContent extraContent)
{
    // Logged before the labels are moved into the configuration, which would leave them unusable
    // here.
    Logger::AsVerbose(QStringLiteral("Show Dialog"))
        .WithProperty(QStringLiteral("title"), title)
        .WithProperty(QStringLiteral("message"), message)
        .WithProperty(QStringLiteral("primaryButtonLabel"), primaryButtonLabel)
        .WithProperty(QStringLiteral("secondaryButtonLabel"), secondaryButtonLabel)
        .WithProperty(QStringLiteral("tertiaryButtonLabel"), tertiaryButtonLabel)
        .WithProperty(QStringLiteral("checkboxLabel"), checkboxLabel)
        .Write();
    _flyoutManager->CloseOpenFlyouts();

    auto configuration = std::make_shared<ManagedDialogConfiguration>();
    configuration->Title = std::move(title);
    configuration->Message = std::move(message);
    configuration->MaxContentColumnWidth = mainContentMaxWidth;
    // The first button is set even when its label is blank, so the dialog has at least one option.
    // The other two are optional.
    configuration->OptionButton1 = {std::move(primaryButtonLabel), ManagedDialogResult::OptionButton1};
    configuration->Theme = theme;
    configuration->ExtraContent = std::move(extraContent);
    // A blank label means no such button. With the labels Save, blank and Cancel, OptionButton2
    // stays unset and Cancel still answers OptionButton3; the numbers do not move up.
    if (!IsBlank(secondaryButtonLabel))
        configuration->OptionButton2 =
            ManagedDialogOptionButtonConfiguration{std::move(secondaryButtonLabel), ManagedDialogResult::OptionButton2};
    if (!IsBlank(tertiaryButtonLabel))
        configuration->OptionButton3 =
            ManagedDialogOptionButtonConfiguration{std::move(tertiaryButtonLabel), ManagedDialogResult::OptionButton3};
    // Without a label there is no check box, and defaultCheckboxValue is then not used.
    if (!IsBlank(checkboxLabel))
        configuration->Checkbox = ManagedDialogOptionCheckboxConfiguration{std::move(checkboxLabel), defaultCheckboxValue};

    auto showing = _dialogManager->ShowDialog(std::move(configuration));
    const ManagedDialogAnswer answer = co_await std::move(showing);
    Logger::AsVerbose(QStringLiteral("Show Dialog Result"))
        .WithProperty(QStringLiteral("result"), Shared::Types::EnumName(answer.Result))
        .WithProperty(QStringLiteral("checkboxResult"), answer.CheckboxResult)
        .Write();
    co_return answer;
}

} // namespace Kestrova::Services
