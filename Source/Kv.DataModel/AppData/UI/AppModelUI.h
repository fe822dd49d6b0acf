#pragma once

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include <memory>

namespace Kestrova::AppData::UI {

// A window's user-interface state: the shown document and the modal screen.
class AppModelUI
{
public:
    AppModelUI(std::shared_ptr<DocumentHostDisplay> display, std::shared_ptr<ActiveScreenState> screen);

    const std::shared_ptr<DocumentHostDisplay>& Display() const { return _display; }
    const std::shared_ptr<ActiveScreenState>& Screen() const { return _screen; }

private:
    std::shared_ptr<DocumentHostDisplay> _display;
    std::shared_ptr<ActiveScreenState> _screen;
};

} // namespace Kestrova::AppData::UI
