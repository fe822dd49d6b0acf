/*
 * Pairs a feature's menu entry with the device's own item and passes the dial's input on as
 * events. Features see the interface's events and properties, while the service that owns the menu
 * calls the Notify methods and uses the wrapped item to talk to the device.
 */
#pragma once

#include "Kv.App/Services/Dial/IRadialControllerSource.h"

#include "Kv.Shared.Canvas.Model/Hardware/Dial/IDialInputDeviceService.h"

#include <memory>

namespace Kestrova::Services::Dial {

// A feature's entry on the dial's menu over the device's own entry.
class DialInputDeviceMenuItem final : public Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceMenuItem
{
public:
    using Angle = Shared::Types::Numerics::Angle;

    // A resolution not greater than zero fails ("resolution").
    DialInputDeviceMenuItem(const QString& label, const QString& iconAddress, Angle resolution, bool useFeedback);

    const std::shared_ptr<RadialControllerMenuItem>& WrappedMenuItem() const { return _wrapped; }
    QString Label() const override { return _wrapped->DisplayText(); }
    Angle Resolution() const override { return _resolution; }
    bool IsSelected() const override { return _isSelected; }
    bool UseFeedback() const { return _useFeedback; }

    // Raised with the entry itself as sender, and not filtered by selection: the caller picks the
    // entry to notify.
    void NotifyRotation(Angle angle) { Rotated.Raise(*this, angle); }
    void NotifyClicked(Shared::Types::Geometry::Point2D position) { Actioned.Raise(*this, position); }
    void NotifySelectionChanged(bool selected);

private:
    std::shared_ptr<RadialControllerMenuItem> _wrapped;
    Angle _resolution;
    bool _useFeedback;
    // Changed only through NotifySelectionChanged, so a change cannot go by without its event.
    bool _isSelected = false;
};

} // namespace Kestrova::Services::Dial
