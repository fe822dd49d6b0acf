/*
 * Implements the dial service with no dial behind it: adding a menu item yields null and removing
 * one does nothing, so the code under test has to cope with a null item.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Hardware/Dial/IDialInputDeviceService.h"

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {

// A machine without a radial controller: nothing is offered.
class NoDialInputDeviceService final : public Model::Hardware::Dial::IDialInputDeviceService
{
public:
    std::shared_ptr<Model::Hardware::Dial::IDialInputDeviceMenuItem> AddMenuItem(int, const QString&) override
    {
        return nullptr;
    }
    void RemoveMenuItem(const std::shared_ptr<Model::Hardware::Dial::IDialInputDeviceMenuItem>&) override {}
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
