#pragma once

#include <functional>

class QQuickItem;

namespace Kestrova::Services {

// The window's light-dismiss layer: visible while a chrome panel is open, a
// press on it dismisses the panel through its owner's callback.
class IManagedLightDismissService
{
public:
    virtual ~IManagedLightDismissService() = default;

    // Follows the layer's visibility, its only source.
    virtual bool IsAwaitingLightDismiss() const { return false; }
    // Set once, by the view that owns the layer.
    virtual void SetUIContainer(QQuickItem* /*lightDismissContainer*/) {}
    // Shows the layer; a dismissal calls whenDismissed (it replaces any earlier one).
    virtual void StartLightDismissDetection(std::function<void()> /*whenDismissed*/) {}
    virtual void StopLightDismissDetection() {}
    // Closes the open panel, if any; free to call at any time.
    virtual void DoLightDismiss() = 0;
};

} // namespace Kestrova::Services
