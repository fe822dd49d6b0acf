#pragma once

#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Services::Dial {

// An entry of the radial controller's menu as the device shows it.
class RadialControllerMenuItem
{
public:
    RadialControllerMenuItem(QString displayText, QString icon)
        : _displayText(std::move(displayText)), _icon(std::move(icon))
    {
    }

    const QString& DisplayText() const { return _displayText; }
    const QString& Icon() const { return _icon; }
    // Who made the entry; null for the device's own entries.
    const void* Tag() const { return _tag; }
    void SetTag(const void* value) { _tag = value; }

    // The user chose the entry on the device.
    Shared::Types::Framework::Event<RadialControllerMenuItem&> Invoked;

private:
    QString _displayText;
    QString _icon;
    const void* _tag = nullptr;
};

// The radial controller of one window: its menu and what the device
// reports. Rotation is in degrees, clockwise positive.
class IRadialControllerSource
{
public:
    using Item = std::shared_ptr<RadialControllerMenuItem>;

    virtual ~IRadialControllerSource() = default;

    virtual void AddMenuItem(const Item& item) = 0;
    virtual void RemoveMenuItem(const Item& item) = 0;
    // True when the menu took the selection.
    virtual bool TrySelectMenuItem(const Item& item) = 0;
    // None when nothing is selected.
    virtual Item SelectedMenuItem() const = 0;

    Shared::Types::Framework::Event<> ControlAcquired;
    // The dial's position on the screen, none when it is off the screen.
    Shared::Types::Framework::Event<std::optional<Shared::Types::Geometry::Point2D>> ButtonClicked;
    Shared::Types::Framework::Event<double> RotationChanged;
    Shared::Types::Framework::Event<Shared::Types::Geometry::Rectangle2D> ScreenContactStarted;
    Shared::Types::Framework::Event<Shared::Types::Geometry::Rectangle2D> ScreenContactContinued;
    Shared::Types::Framework::Event<> ScreenContactEnded;
};

// Qt has no radial-controller interface and Linux no common device class
// for one: the menu is kept, nothing is ever selected or reported.
class NoRadialControllerSource final : public IRadialControllerSource
{
public:
    void AddMenuItem(const Item& item) override { _items.push_back(item); }
    void RemoveMenuItem(const Item& item) override { std::erase(_items, item); }
    bool TrySelectMenuItem(const Item&) override { return false; }
    Item SelectedMenuItem() const override { return nullptr; }

private:
    std::vector<Item> _items;
};

} // namespace Kestrova::Services::Dial
