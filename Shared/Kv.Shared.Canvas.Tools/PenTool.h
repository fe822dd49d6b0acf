#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QColor>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::Tools {

// The style of a pen's last stroke, as analytics report it.
struct PenAnalytics
{
    Types::Color::ColorComponents Color;
    float Opacity = 1;
    float Thickness = 0;
};

// The plain freehand pen of constant width, and the pen for touch. The
// preview is drawn in the opaque colour, the opacity is the layer's, so
// overlapping parts of one stroke do not darken.
class PenTool : public ToolPathBase
{
public:
    static constexpr float FirstReductionTolerance = 2.5f;
    static constexpr float SecondReductionTolerance = 0.4f;
    static constexpr int SplineSubdivisions = 10;

    PenTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
            std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
            std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
            std::shared_ptr<Services::IToolAnalytics> toolAnalytics, std::shared_ptr<Model::KvPdfTool> tool,
            bool isHighlightMode, EraserFactory eraserFactory);

    const std::shared_ptr<Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Model::KvPdfTool> value) { _tool = std::move(value); }
    bool IsHighlightMode() const { return _isHighlightMode; }

    std::function<void()> CreateAnalyticsTask() const override;
    void OnEraserCreated(IEraser& eraser, bool isEraseAll) override;

    // Douglas–Peucker, Catmull–Rom, Douglas–Peucker in viewer space.
    static std::vector<Types::Geometry::Point2D> SmoothPoints(const std::vector<Types::Geometry::Point2D>& pagePoints,
                                                              const Types::Geometry::Matrix2D& pageToViewer);
    // The commit of the last stroke, for those who wait for it.
    const std::optional<std::shared_future<bool>>& LastCommit() const { return _lastCommit; }

protected:
    void Start(const PointerInput& first) override;
    void Apply(const std::vector<PointerInput>& inputs) override;
    void End(const PointerInput& last) override;
    void Reset() override;

private:
    void FinishLayer();

    std::shared_ptr<Services::IInkToolSettings> _inkToolSettings;
    std::shared_ptr<Services::IToolAnalytics> _toolAnalytics;
    std::shared_ptr<Model::KvPdfTool> _tool;
    bool _isHighlightMode;
    std::vector<Types::Geometry::Point2D> _points;
    bool _touch = false;
    QColor _actualColor;
    float _actualOpacity = 1;
    float _actualThickness = 0;
    float _actualRadius = 0;
    std::shared_ptr<IInkLiveLayer> _layerManager;
    std::optional<std::shared_future<bool>> _lastCommit;
    // What AddAnalytics reports, taken when a stroke starts; it is read on
    // the pool while the next stroke may be starting.
    mutable std::mutex _analyticsMutex;
    PenAnalytics _analytics;
};

// A colour of the record as Qt paints it.
QColor ToQColor(Types::Color::ColorComponents color);

} // namespace Kestrova::Shared::Canvas::Tools
