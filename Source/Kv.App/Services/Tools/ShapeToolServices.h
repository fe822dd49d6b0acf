#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Services::Tools {

// The canvas selection as the shape tools change it.
class CanvasShapeSelection final : public Controls::IShapeSelection
{
public:
    // Throws ArgumentNullException ("canvasModelUI").
    explicit CanvasShapeSelection(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI);

    void ClearSelection() override;
    void SetIsSelectionTouchMode(bool value) override;
    void AddToSelection(const Controls::MarkupPtr& markup) override;
    void SetIsMultiLineToolInProgress(bool value) override;

private:
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
};

// What the shape tools read of the settings store, at each use.
class AppShapeToolSettings final : public Controls::IShapeToolSettings
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit AppShapeToolSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    bool IsMetric() const override;
    bool AutoSelectNewShape() const override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
};

// What every shape tool of a window is made with; all required.
struct ShapeToolServices
{
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> SnappingService;
    std::shared_ptr<Controls::IShapeSelection> Selection;
    std::shared_ptr<Controls::IShapeToolSettings> Settings;
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> EraserSettings;
    std::shared_ptr<Controls::ICalibrationModalService> CalibrationModal;
    Controls::EraserFactory Eraser;
};

// The factory's fixed colours of the calibration line.
inline constexpr Shared::Types::Color::ColorComponents SelectionColor =
    Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory::SelectionColor;
inline constexpr Shared::Types::Color::ColorComponents CalibrationForeground =
    Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory::CalibrationForeground;

// Gives the factory its rows for the shapes, the measurements and the
// calibration line: a new tool per call, wrapped for the viewer. Fails
// naming the first missing service.
void AddShapeToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                      const ShapeToolServices& services);

} // namespace Kestrova::Services::Tools
