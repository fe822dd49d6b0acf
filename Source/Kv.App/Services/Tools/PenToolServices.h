#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class VisualToolIconService;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {
class IVisualLayerManagerFactoryService;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Services::Input {
class IInputCounterService;
class IInputTransformerService;
}
namespace Kestrova::Shared::Canvas::Services::Snapping {
class ISnappingService;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class IViewerCanvasSettings;
}
namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Services::Tools {

// What the pens and the eraser read of the settings store.
class AppInkToolSettings final : public Shared::Canvas::Tools::Services::IInkToolSettings
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit AppInkToolSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    bool EraserErasesAllAnnotations() const override;
    bool GlobalPartialErase() const override;
    bool IsGroupInkStrokesEnable() const override;
    int GroupInkStrokesTime() const override;
    bool IsInkSmoothing() const override;
    // A smart-ink line or shape drawn with the platform pen. UI thread.
    void IncrementInkToLineUseCount();

private:
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

// The tools' view of the floating tool icon.
class CanvasToolIcon final : public Shared::Canvas::Tools::Services::ICanvasVisualToolIconService
{
public:
    // Throws ArgumentNullException ("toolIconService").
    explicit CanvasToolIcon(std::shared_ptr<VisualToolIconService> toolIconService);

    void SetState(Shared::Canvas::Tools::Services::VisualToolIconState state) override;
    void SetState(Shared::Canvas::Tools::Services::VisualToolIconState state,
                  Shared::Canvas::Model::UI::Pointer::PointerType device) override;

private:
    std::shared_ptr<VisualToolIconService> _toolIconService;
};

// The creator of the factory's platform-ink pen row: a pen that writes on
// the pages' ink surfaces. Touch and input off a surface go as with the
// pressure pen (touch to a PenTool of the same record); the pen's eraser end
// makes eraserFactory's eraser. Every service is required, named when
// missing.
::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory::PenCreator PlatformInkPenCreator(
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IInkToolSettings> inkToolSettings,
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService> inputTransformer,
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::IToolAnalytics> toolAnalytics,
    ::Kestrova::Shared::Canvas::Tools::ToolPathBase::EraserFactory eraserFactory);

// What a window's pages need to ink on their surfaces.
struct PageInkServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings> CanvasSettings;
    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::IGroupSettings> GroupSettings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Snapping::ISnappingService> SnappingService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService> Transformer;
    std::shared_ptr<::Kestrova::Shared::Services::Threading::IThreadDispatcher> ThreadDispatcher;
    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService>
        Layers;
    // None: the window counts pen strokes on a counter of its own.
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputCounterService> InputCounter;
    // Hidden while a pen is over a page's surface; none leaves it alone.
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIcon;
};

// The viewer's ink manager factory (DocumentViewerServices::InkManagerFactory):
// each page gets a manager over these services. A missing one fails here,
// named.
::Kestrova::Shared::Canvas::KestrovaCanvas::PageInkManagerFactory PageInkManagerFactory(PageInkServices services);

} // namespace Kestrova::Services::Tools
