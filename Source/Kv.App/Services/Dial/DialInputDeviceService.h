#pragma once

#include "Kv.App/Services/Dial/DialInputDeviceMenuItem.h"
#include "Kv.App/Services/Dial/IRadialControllerSource.h"

#include "Kv.Shared.Canvas.Model/Hardware/Dial/IDialInputDeviceService.h"

#include <memory>
#include <vector>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Services {

// The window's dial: features add items to its menu and hear rotation and
// clicks while their item is selected. Rotation reaches the selected item
// as −degrees in radians, so a clockwise turn is negative.
class DialInputDeviceService final : public Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceService
{
public:
    using IMenuItem = Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceMenuItem;

    // Fails naming "uiThreadService" or "controller".
    DialInputDeviceService(std::shared_ptr<IUIThreadService> uiThreadService,
                           std::shared_ptr<Dial::IRadialControllerSource> controller);
    ~DialInputDeviceService() override;

    std::shared_ptr<IMenuItem> SelectedMenuItem() const override { return _selectedMenuItem; }
    // Kinds 1 to 5 (protractor, opacity, thickness, grid, rotate); any
    // other fails with an out-of-range error on "type".
    std::shared_ptr<IMenuItem> AddMenuItem(int type, const QString& label) override;
    // Items of other services are ignored.
    void RemoveMenuItem(const std::shared_ptr<IMenuItem>& item) override;
    void TrySelectMenuItem(const std::shared_ptr<IMenuItem>& item) override;

private:
    struct Active
    {
        std::shared_ptr<Dial::DialInputDeviceMenuItem> item;
        Shared::Types::Framework::EventConnection invoked;
    };

    std::shared_ptr<Dial::DialInputDeviceMenuItem> Find(const IMenuItem* item) const;
    std::shared_ptr<Dial::DialInputDeviceMenuItem> FindByTag(const void* tag) const;
    std::shared_ptr<Dial::DialInputDeviceMenuItem> FirstSelected() const;
    void MakeSelected(std::shared_ptr<Dial::DialInputDeviceMenuItem> item);
    void UnselectAll();
    void SetSelected(std::shared_ptr<Dial::DialInputDeviceMenuItem> item);

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<Dial::IRadialControllerSource> _controller;
    std::vector<Active> _activeMenuItems;
    std::shared_ptr<Dial::DialInputDeviceMenuItem> _selectedMenuItem;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<Shared::Types::Framework::EventConnection> _hooks;
};

} // namespace Kestrova::Services
