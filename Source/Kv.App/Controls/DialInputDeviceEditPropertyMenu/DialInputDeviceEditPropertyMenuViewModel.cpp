/*
 * Takes the two shared services the dial's menu works on and throws if either is null, so holders
 * of a view model need not test them again.
 */
#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenuViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Controls {

DialInputDeviceEditPropertyMenuViewModel::DialInputDeviceEditPropertyMenuViewModel(
    std::shared_ptr<IDialInputDeviceService> dialInputDeviceService, std::shared_ptr<ICanvasModelUI> appModelUI)
    : _dialInputDeviceService(std::move(dialInputDeviceService)), _canvasModelUI(std::move(appModelUI))
{
    // Tests the members because the moves have emptied the parameters. With both null, the dial
    // service is the one named.
    if (!_dialInputDeviceService)
        throw Shared::Diagnostics::ArgumentNullException("dialInputDeviceService");
    if (!_canvasModelUI)
        throw Shared::Diagnostics::ArgumentNullException("appModelUI");
}

} // namespace Kestrova::Controls
