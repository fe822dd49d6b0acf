#pragma once

#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Model {
class ICanvasModelFeatureFlags;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Canvas::Services::Geometry {
class Win2dGeometryService;
}
namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {
class IVisualLayerManagerFactoryService;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Types::Geometry {
class PathGeometry2D;
}

namespace Kestrova::Shared::Canvas::Tools {

// The surface the loop is drawn on: viewer coordinates, repainted whole.
class ILassoLayer
{
public:
    virtual ~ILassoLayer() = default;
    virtual void Draw(const QPainterPath& viewerPath, const QPen& pen) = 0;
    // Removes the layer; its content disappears.
    virtual void Finish() = 0;
};

// Selects annotations by a free-form loop drawn around or across them: the
// loop shows as a dashed line while the pointer moves; on release every
// markup annotation of the page whose drawn shape meets the closed loop is
// added to the selection, with the whole of its group. Without Control the
// press clears the selection first. Text review marks are never caught.
class LassoSelectionTool : public ToolPathBase
{
public:
    using LayerFactory = std::function<std::shared_ptr<ILassoLayer>()>;
    using HitTest = std::function<bool(const Document::Annotations::IDocumentAnnotation&,
                                       const Types::Geometry::PathGeometry2D&)>;

    static constexpr double StrokeThickness = 2.0;
    static constexpr QRgb LoopColor = 0xFF608B8B;

    // Fails naming the first missing of ToolPathBase's, then "tiService",
    // "layerService", "geometryService", "canvasModelUI", "featureFlags".
    LassoSelectionTool(
        std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
        std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> tiService,
        std::shared_ptr<KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService> layerService,
        std::shared_ptr<Canvas::Services::Geometry::Win2dGeometryService> geometryService,
        std::shared_ptr<Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
        std::shared_ptr<Services::IEraserSettings> eraserSettings,
        std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
        std::shared_ptr<Canvas::Model::ICanvasModelFeatureFlags> featureFlags, EraserFactory eraserFactory);
    ~LassoSelectionTool() override;

    const std::vector<Types::Geometry::Point2D>& PagePath() const { return _psPath; }
    const std::vector<Types::Geometry::Point2D>& ViewerPath() const { return _dvsPath; }
    bool IsDrawing() const { return _drawing; }
    const QPen& StrokeStyle() const { return _strokeStyle; }

    // Repaints the whole loop.
    void Draw();

    // The layer of each loop; one over the page-clipped viewer bitmap
    // unless replaced (tests).
    LayerFactory CreateLayer;
    // Whether an annotation's drawn shape meets the loop; the geometry
    // service's unless replaced.
    HitTest DoesIntersect;
    // The key state of the current window; tests replace it.
    std::function<Qt::KeyboardModifiers()> KeyState;
    // Runs when a loop ends or is dropped.
    std::function<void()> StrokeFinished;

protected:
    void Start(const PointerInput& first) override;
    void Apply(const std::vector<PointerInput>& inputs) override;
    void End(const PointerInput& last) override;
    void Reset() override;

private:
    Types::Geometry::Point2D ToViewer(Types::Geometry::Point2D pagePoint) const;

    std::shared_ptr<Canvas::Services::ToolInteraction::IToolInteractionService> _tiService;
    std::shared_ptr<KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService> _layerService;
    std::shared_ptr<Canvas::Services::Geometry::Win2dGeometryService> _geometryService;
    std::shared_ptr<Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<Canvas::Model::ICanvasModelFeatureFlags> _featureFlags;
    QColor _color = QColor::fromRgba(LoopColor);
    QPen _strokeStyle;
    std::shared_ptr<ILassoLayer> _layerManager;
    std::vector<Types::Geometry::Point2D> _psPath;
    std::vector<Types::Geometry::Point2D> _dvsPath;
    bool _drawing = false;
};

namespace ViewerInput {
class ToolInputHandler;
}

// The lasso as the viewer starts it on a selecting press: it hands the press
// to the tool and keeps itself alive until that loop ends, since the viewer
// lets go of it at once.
class LassoSelectionHandler final : public KestrovaCanvas::ILassoSelectionTool,
                                    public std::enable_shared_from_this<LassoSelectionHandler>
{
public:
    // Fails naming "tool" without one.
    static std::shared_ptr<LassoSelectionHandler> Create(std::shared_ptr<LassoSelectionTool> tool);
    ~LassoSelectionHandler() override;

    bool ProcessPointerPressed(const std::shared_ptr<KestrovaCanvas::IDocumentInput>& e) override;
    const std::shared_ptr<LassoSelectionTool>& Tool() const { return _tool; }

private:
    explicit LassoSelectionHandler(std::shared_ptr<LassoSelectionTool> tool);

    std::shared_ptr<LassoSelectionTool> _tool;
    std::unique_ptr<ViewerInput::ToolInputHandler> _handler;
    std::shared_ptr<LassoSelectionHandler> _self;
};

} // namespace Kestrova::Shared::Canvas::Tools
