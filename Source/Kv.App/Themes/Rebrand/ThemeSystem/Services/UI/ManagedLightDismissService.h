#pragma once

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// The light-dismiss layer of one window. The layer is an item of the
// workspace view; its `visible` is the only source of IsAwaitingLightDismiss.
class ManagedLightDismissService final : public Shared::Foundation::NotifyBase2,
                                         public Kestrova::Services::IManagedLightDismissService,
                                         public Shared::Types::IDisposable
{
public:
    // Throws ArgumentNullException ("uiThreadService").
    explicit ManagedLightDismissService(std::shared_ptr<Kestrova::Services::IUIThreadService> uiThreadService);
    ~ManagedLightDismissService() override;

    bool IsAwaitingLightDismiss() const override { return _isAwaitingLightDismiss; }
    // Throws ArgumentNullException ("lightDismissContainer"), and
    // InvalidOperationException on a second call.
    void SetUIContainer(QQuickItem* lightDismissContainer) override;
    void StartLightDismissDetection(std::function<void()> whenDismissed) override;
    void StopLightDismissDetection() override;
    void DoLightDismiss() override;
    void Dispose() override;

private:
    void OnVisibilityChanged();

    std::shared_ptr<Kestrova::Services::IUIThreadService> _uiThreadService;
    QPointer<QQuickItem> _lightDismissContainer;
    bool _containerSet = false;
    std::function<void()> _whenDismissedCallback;
    bool _isAwaitingLightDismiss = false;
    QMetaObject::Connection _visibilityChanged;
    // Sees the presses on the layer.
    std::unique_ptr<QObject> _pressFilter;
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
