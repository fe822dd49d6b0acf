#include "Kv.DataModel/AppData/UI/AppModelUI.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::AppData::UI {

AppModelUI::AppModelUI(std::shared_ptr<DocumentHostDisplay> display, std::shared_ptr<ActiveScreenState> screen)
    : _display(std::move(display)), _screen(std::move(screen))
{
    Shared::Diagnostics::Guard::IsNotNull(_display, "display");
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
}

} // namespace Kestrova::AppData::UI
