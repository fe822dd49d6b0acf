#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools/Inking/BlobInk.h"
#include "Kv.Shared.Canvas.Tools/PenTool.h"
#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkStrokesGrouper.h"

#include <QColor>
#include <QTimer>

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Tools {

// The own pressure pen: each sample's nib piece is filled into the live
// layer as it comes, and at pen-up the pieces' union (made on the pool)
// becomes the ink annotation's outline. Touch goes to a PenTool; holding
// still turns the stroke into a straight line.
class PenWithPressureTool : public ToolPathBase
{
public:
    using InkStrokesGrouper = KestrovaCanvas::Helpers::InkStrokesGrouper;
    using PenFactory = std::function<std::shared_ptr<PenTool>(std::shared_ptr<Model::KvPdfTool>, bool)>;

    static constexpr int SmartInkHoldTimeInMilleseconds = 750;
    static constexpr double MinimumDeltaForTimeReset = 2;
    static constexpr double MinimumDistanceForLineTrigger = 35;
    static constexpr float PenMinimumPressure = 0.25f;
    static constexpr float HighlighterMinimumPressure = 0.8f;
    static constexpr double OutlineReduction = 0.1;

    // maximumScale is the upper end of the viewer's zoom range.
    PenWithPressureTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                        std::shared_ptr<Services::IInkToolSettings> inkToolSettings,
                        std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                        std::shared_ptr<Services::IToolAnalytics> toolAnalytics,
                        std::shared_ptr<Model::KvPdfTool> tool, PenFactory penFactory, EraserFactory eraserFactory,
                        bool isHighlightMode, double maximumScale = 8.0);
    ~PenWithPressureTool() override;

    const std::shared_ptr<Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Model::KvPdfTool> value) { _tool = std::move(value); }
    bool IsHighlightMode() const { return _isHighlightMode; }

    // The highlighter's own cursor (CustomCursorType::Highlight); the arrow
    // otherwise.
    int ToolCursorType() const override;
    // Puts the highlighter's cursor back when something reset it to the arrow.
    bool ProcessPointerMoved(IToolInput& input) override;
    std::function<void()> CreateAnalyticsTask() const override;
    void OnEraserCreated(IEraser& eraser, bool isEraseAll) override;

    // Whether the stroke has turned into a straight line (no preview layer).
    bool IsLineMode() const { return _timerTicked && _fallThroughFlag && !_forceNoLine; }
    const std::shared_ptr<InkStrokesGrouper>& Grouper() const { return _inkStrokesGrouper; }
    const std::optional<std::shared_future<bool>>& LastCommit() const { return _lastCommit; }
    // The hold timer's tick, for callers that drive time themselves.
    void OnHoldTimerTicked();
    // The chisel of the highlighter, turned against the page's rotation.
    static Types::Geometry::Matrix2D HighlighterBrushTransform(double pageRotationDegrees);
    // Win2D's rule: 0.25 device-independent pixels at the largest zoom.
    static float ComputeFlatteningTolerance(double dpi, double maximumZoom);

protected:
    ToolBase* DetermineHandler(IToolInput& input) override;
    void Start(const PointerInput& first) override;
    void Apply(const std::vector<PointerInput>& inputs) override;
    void End(const PointerInput& last) override;
    void Reset() override;

private:
    void ApplyPoints(const std::vector<PointerInput>& inputs);
    void StartInkTriggerTimer();
    void StopInkTriggerTimer();
    void ResetState();
    void FinishLayer();
    // The straight line the held pen will commit, on a layer of its own.
    void PreviewLine();
    // The held line's end: the pen, snapped to the principal angles.
    Types::Geometry::Point2D LineEnd() const;
    void FinishLinePreview();
    void CommitLine(const std::shared_ptr<IToolPage>& page, Types::Color::ColorComponents strokeColor);
    void CommitFreehand(const std::shared_ptr<IToolPage>& page, Types::Color::ColorComponents strokeColor,
                        const Types::Geometry::Rectangle2D& bounds);

    std::shared_ptr<Services::IInkToolSettings> _inkToolSettings;
    std::shared_ptr<Services::IToolAnalytics> _toolAnalytics;
    std::shared_ptr<Model::KvPdfTool> _tool;
    PenFactory _penFactory;
    bool _isHighlightMode;
    double _maximumScale;
    std::shared_ptr<Inking::BlobInk> _blobInk;
    float _actualOpacity = 1;
    QColor _actualColor;
    float _actualThickness = 0;
    std::shared_ptr<PenTool> _activePenTool;
    std::shared_ptr<IInkLiveLayer> _layerManager;
    std::shared_ptr<IInkLiveLayer> _linePreview;
    Types::Geometry::Point2D _firstPoint;
    Types::Geometry::Point2D _lastPoint;
    std::unique_ptr<QTimer> _timer;
    bool _timerTicked = false;
    bool _forceNoLine = false;
    bool _fallThroughFlag = false;
    std::shared_ptr<InkStrokesGrouper> _inkStrokesGrouper;
    std::optional<std::shared_future<bool>> _lastCommit;
    // What AddAnalytics reports, taken when a stroke starts; it is read on
    // the pool while the next stroke may be starting.
    mutable std::mutex _analyticsMutex;
    PenAnalytics _analytics;
};

} // namespace Kestrova::Shared::Canvas::Tools
