#pragma once

#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Hardware::Dial {

// One item a feature puts on the dial's menu; it hears rotation and clicks
// while it is the selected one.
class IDialInputDeviceMenuItem
{
public:
    virtual ~IDialInputDeviceMenuItem() = default;

    virtual QString Label() const { return {}; }
    // The step its owner turns by; greater than zero.
    virtual Types::Numerics::Angle Resolution() const = 0;
    virtual bool IsSelected() const { return false; }

    // Clockwise turns are negative.
    Types::Framework::Event<IDialInputDeviceMenuItem&, Types::Numerics::Angle> Rotated;
    // Where the dial sits on the screen, (0, 0) when it is off the screen.
    Types::Framework::Event<IDialInputDeviceMenuItem&, Types::Geometry::Point2D> Actioned;
    Types::Framework::Event<> IsSelectedChanged;
};

// The dial of the current window. UI thread.
class IDialInputDeviceService
{
public:
    virtual ~IDialInputDeviceService() = default;

    // None while no item of this service is selected.
    virtual std::shared_ptr<IDialInputDeviceMenuItem> SelectedMenuItem() const { return nullptr; }
    // Null when the system has no dial. An unknown kind fails.
    virtual std::shared_ptr<IDialInputDeviceMenuItem> AddMenuItem(int type, const QString& label) = 0;
    virtual void RemoveMenuItem(const std::shared_ptr<IDialInputDeviceMenuItem>& item) = 0;
    virtual void TrySelectMenuItem(const std::shared_ptr<IDialInputDeviceMenuItem>&) {}

    // The contact's footprint on the screen.
    Types::Framework::Event<Types::Geometry::Rectangle2D> ScreenContactStarted;
    Types::Framework::Event<Types::Geometry::Rectangle2D> ScreenContactContinued;
    Types::Framework::Event<> ScreenContactEnded;
    Types::Framework::Event<> SelectedMenuItemChanged;
};

} // namespace Kestrova::Shared::Canvas::Model::Hardware::Dial
