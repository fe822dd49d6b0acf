#pragma once

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include <memory>

class QObject;
class QQuickWindow;

namespace Kestrova::Services {

// Standard confirmations through the window's managed dialogs, and the
// selectable-text dialog, drawn in the window of the UI-thread service's
// context (a QQuickWindow, or any item inside one).
class DialogService final : public IDialogService
{
public:
    DialogService(std::shared_ptr<IUIThreadService> uiThreadService,
                  std::shared_ptr<IManagedDialogService> managedDialogService);

    Shared::Types::Async::SharedTask<void> ShowMessageOkOnly(QString title, QString message) override;
    Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) override;
    Shared::Types::Async::SharedTask<bool> Show2ButtonConfirmation(QString title, QString message,
                                                                   QString leftButtonLabel,
                                                                   QString rightButtonLabel) override;
    Shared::Types::Async::SharedTask<std::optional<bool>> Show3ButtonConfirmation(
        QString title, QString message, QString leftButtonLabel, QString middleButtonLabel,
        QString rightButtonLabel) override;
    using IDialogService::Show2ButtonConfirmation;
    using IDialogService::Show3ButtonConfirmation;
    Shared::Types::Async::SharedTask<void> ShowDialogWithSelectableContent(
        QString title, QString content, QString closeLabel, Command closeCommand, QString primaryLabel = {},
        Command primaryCommand = {}, QString secondaryLabel = {}, Command secondaryCommand = {}) override;

protected:
    IManagedDialogService& ManagedDialogs() override { return *_managedDialogService; }

private:
    // The window a context object stands for: itself, its item's window,
    // else the first visible Qt Quick window.
    static QQuickWindow* WindowOf(QObject* context);

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<IManagedDialogService> _managedDialogService;
};

} // namespace Kestrova::Services
