#pragma once

#include "Kv.App/Services/IManagedDialogManager.h"
#include "Kv.App/Services/IUIThreadService.h"

#include <memory>

namespace Kestrova::Services {

// A window's dialog host: draws each managed dialog in QML over the
// container item and answers the button chosen. A dialog still shown when
// another comes is taken down and answers its configuration's Result, so
// its caller never waits forever.
class ManagedDialogManager final : public IManagedDialogManager
{
public:
    explicit ManagedDialogManager(std::shared_ptr<IUIThreadService> uiThreadService);
    ~ManagedDialogManager() override;

    void FinaliseConstruction(QQuickItem* dialogContainer) override;
    Shared::Types::Async::SharedTask<ManagedDialogAnswer> ShowDialog(
        std::shared_ptr<ManagedDialogConfiguration> configuration) override;

    // The dialog now shown, or null.
    QQuickItem* ShownView() const;

private:
    struct State;

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<State> _state;
};

} // namespace Kestrova::Services
