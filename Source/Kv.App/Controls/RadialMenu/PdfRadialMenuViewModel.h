#pragma once

#include <memory>

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Controls::RadialMenu {

// What the radial menu needs of its window: the canvas state whose current
// tool it sets.
class PdfRadialMenuViewModel
{
public:
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;

    // Throws ArgumentNullException ("canvasModelUI").
    explicit PdfRadialMenuViewModel(std::shared_ptr<ICanvasModelUI> canvasModelUI);

    const std::shared_ptr<ICanvasModelUI>& CanvasModelUI() const { return _canvasModelUI; }

private:
    std::shared_ptr<ICanvasModelUI> _canvasModelUI;
};

} // namespace Kestrova::Controls::RadialMenu
