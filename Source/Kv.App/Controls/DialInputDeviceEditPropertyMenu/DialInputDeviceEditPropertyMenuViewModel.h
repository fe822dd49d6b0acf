/*
 * Carries two shared services from whoever builds the view model to the dial's menu. The
 * constructor takes both, the getters hand them out, and nothing here replaces them later.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Hardware/Dial/IDialInputDeviceService.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <memory>

namespace Kestrova::Controls {

// The dial and the canvas state the dial's property menu works on.
class DialInputDeviceEditPropertyMenuViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using IDialInputDeviceService = Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceService;
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;

    // Fails naming "dialInputDeviceService" or "appModelUI".
    DialInputDeviceEditPropertyMenuViewModel(std::shared_ptr<IDialInputDeviceService> dialInputDeviceService,
                                             std::shared_ptr<ICanvasModelUI> appModelUI);

    // Returns a reference to the member, valid only while the view model lives; copy the pointer
    // to keep the service longer.
    const std::shared_ptr<IDialInputDeviceService>& DialInputDeviceService() const { return _dialInputDeviceService; }
    const std::shared_ptr<ICanvasModelUI>& CanvasModelUI() const { return _canvasModelUI; }

private:
    // Ownership is shared, so both services live at least as long as this view model.
    std::shared_ptr<IDialInputDeviceService> _dialInputDeviceService;
    std::shared_ptr<ICanvasModelUI> _canvasModelUI;
};

} // namespace Kestrova::Controls
