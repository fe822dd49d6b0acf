#pragma once

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IManagedDialogManager.h"
#include "Kv.App/Services/IManagedDialogService.h"

#include <memory>

namespace Kestrova::Services {

// Builds the configuration of a confirmation, closes the window's flyouts
// and hands it to the window's dialog host. One per window.
class ManagedDialogService final : public IManagedDialogService
{
public:
    ManagedDialogService(std::shared_ptr<IFlyoutManager> flyoutManager,
                         std::shared_ptr<IManagedDialogManager> dialogManager);

    void FinaliseConstruction(QQuickItem* dialogContainer) override;

protected:
    Shared::Types::Async::SharedTask<ManagedDialogAnswer> ShowManagedDialog(
        QString title, QString message, QString primaryButtonLabel, QString secondaryButtonLabel,
        QString tertiaryButtonLabel, QString checkboxLabel, bool defaultCheckboxValue, double mainContentMaxWidth,
        ManagedDialogTheme theme, ExtraContent extraContent) override;

private:
    std::shared_ptr<IFlyoutManager> _flyoutManager;
    std::shared_ptr<IManagedDialogManager> _dialogManager;
};

} // namespace Kestrova::Services
