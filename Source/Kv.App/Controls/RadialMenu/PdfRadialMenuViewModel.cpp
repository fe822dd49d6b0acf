/*
 * Takes shared ownership of the canvas state by move, then checks the stored member, because the
 * moved-from parameter is empty even for a good argument.
 */
#include "Kv.App/Controls/RadialMenu/PdfRadialMenuViewModel.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Controls::RadialMenu {

PdfRadialMenuViewModel::PdfRadialMenuViewModel(std::shared_ptr<ICanvasModelUI> canvasModelUI)
    : _canvasModelUI(std::move(canvasModelUI))
{
    Shared::Diagnostics::Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
}

} // namespace Kestrova::Controls::RadialMenu
