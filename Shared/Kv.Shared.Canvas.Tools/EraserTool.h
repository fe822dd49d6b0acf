#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <polyclipping/clipper.hpp>

#include <QObject>
#include <QPointer>

#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Data {
class DataPath;
}

namespace Kestrova::Shared::Canvas::Tools {

// What the eraser reports of a finished stroke.
class IEraserAnalytics
{
public:
    virtual ~IEraserAnalytics() = default;
    virtual void TrackEraserUsed() = 0;
    virtual void TrackPartialEraserUsed() = 0;
};

// The freehand eraser. The circle follows the pointer; each batch of
// points is swept on the pool, one pass at a time, and what will go is
// highlighted. Nothing changes in the document before the stroke ends: then
// every edit is one multi-command operation, one undo step. In partial
// erase ink paths lose only the swept area; everything else touched goes
// whole. UI thread only, apart from the passes and the commit.
class EraserTool final : public ToolPathBase, public IEraser
{
public:
    using AnnotationPtr = std::shared_ptr<Document::Annotations::IDocumentAnnotation>;
    using AnnotationType = Document::Annotations::AnnotationType;
    using Filter = std::function<bool(const AnnotationPtr&)>;
    using Polygons = ClipperLib::Paths;

    static constexpr float DefaultOutlineRadius = 12.0f;
    static constexpr double SignificantMovementThreshold = 3.2;
    static constexpr Types::Color::ColorComponents PartialColor{0xCCFFFFFFu};
    static constexpr Types::Color::ColorComponents WholeColor{0x80608B8Bu};

    EraserTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
               std::shared_ptr<Services::IEraserSettings> eraserSettings,
               std::shared_ptr<IEraserAnalytics> toolAnalytics,
               std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
               EraserFactory eraserFactory);
    ~EraserTool() override;

    const std::shared_ptr<Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Model::KvPdfTool> value);
    Types::Color::ColorComponents Color() const { return _color; }
    Types::Color::ColorComponents HighlightColor() const { return _highlightColor; }
    void SetHighlightColor(Types::Color::ColorComponents value) { _highlightColor = value; }
    AnnotationType TargetType() const { return _targetType; }
    void SetTargetType(AnnotationType value) { _targetType = value; }
    void SetFilter(Filter value) { _filter = std::move(value); }
    bool UseRelativeRadius() const { return _useRelativeRadius; }
    double EraserRadius() const { return _eraserRadius; }
    double MaxVelocityScale() const { return _maxVelocityScale; }
    bool IsPartialEraseOn() const { return _isPartialEraseOn; }

    // Raised at the end of every stroke, also when nothing was erased; the
    // commit may still run.
    Types::Framework::Event<EraserTool&> EraseComplete;
    // The edit of the last stroke; true when the document changed.
    const std::optional<std::shared_future<bool>>& LastCommit() const { return _lastCommit; }

    // IEraser
    ToolBase& Handler() override { return *this; }
    void SetIsPartialErase(bool value) override;
    void SetTargetType(int annotationType) override;
    void SetUseRelativeRadius(bool value) override { _useRelativeRadius = value; }
    void SetThickness(float value) override;
    Types::Framework::EventConnection SubscribeEraseComplete(std::function<void()> handler) override
    {
        return EraseComplete.Subscribe([handler = std::move(handler)](EraserTool&) { handler(); });
    }

    std::function<void()> CreateAnalyticsTask() const override;
    bool IsSignificantMovementFromStartPoint(Types::Geometry::Point2D pagePoint);
    void MoveVisual(Types::Geometry::Point2D pagePoint);

    // The remainders of the cut ink paths: (updated, deleted, added).
    // Added holds the remainders of local ink on a cloud page, which replace
    // it instead of updating it.
    struct Remainders
    {
        std::vector<std::shared_ptr<Document::Data::DataPath>> updated;
        std::vector<AnnotationPtr> deleted;
        std::vector<std::shared_ptr<Document::Data::DataPath>> added;
    };
    static Remainders CalculateNewAnnotations(const std::shared_ptr<Document::IPage>& page,
                                              const std::vector<AnnotationPtr>& annotations,
                                              const Polygons& outline);
    // An annotation's appearance as filled polygons, stroked where the path
    // has no fill; page units on the polygon grid.
    static Polygons AnnotationGeometry(const Document::Annotations::IDocumentAnnotation& annotation);
    // A polyline swept by a round pen of the radius.
    static Polygons Sweep(const std::vector<Types::Geometry::Point2D>& points, double radius);

    // What a pass is given and finds.
    enum class Hit { Whole, Path, NonPath };
    struct PassInput
    {
        std::shared_ptr<Document::IPage> page;
        std::vector<Types::Geometry::Point2D> points;
        double radius = 0;
        bool partial = false;
        AnnotationType targetType = AnnotationType::Unknown;
        bool eraseAll = false;
        Filter filter;
        std::vector<AnnotationPtr> alreadyHit;
        Polygons outline;
        Polygons visualOutline;
    };
    struct PassResult
    {
        int number = 0;
        std::vector<std::pair<AnnotationPtr, Hit>> hits;
        Polygons outline;
        Polygons visualOutline;
    };

    // One batch's sweep: the search by bounds, then the exact tests. Runs
    // on the pool; touches nothing of the tool.
    static PassResult RunPass(PassInput input, int number);

protected:
    void Start(const PointerInput& first) override;
    void Apply(const std::vector<PointerInput>& inputs) override;
    void End(const PointerInput& last) override;
    void Reset() override;

private:
    void StartPass();
    void TakePassResult();
    void ApplyPassResult(const PassResult& result);
    void ShowHighlight();
    void ShowCircle();
    void Commit();

    std::shared_ptr<IEraserAnalytics> _toolAnalytics;
    std::shared_ptr<Model::KvPdfTool> _tool;
    Types::Color::ColorComponents _color = PartialColor;
    Types::Color::ColorComponents _highlightColor = WholeColor;
    AnnotationType _targetType = AnnotationType::Unknown;
    Filter _filter;
    bool _useRelativeRadius = true;
    bool _isPartialEraseOn;
    double _maxVelocityScale = 1.25;

    std::shared_ptr<IToolPage> _strokePage;
    std::shared_ptr<IInkLiveLayer> _layerManager;
    std::shared_ptr<IInkLiveLayer> _circleLayer;
    std::optional<Types::Geometry::Point2D> _circle;
    double _circleDiameter = 0;
    std::vector<AnnotationPtr> _annotations;
    std::vector<AnnotationPtr> _pathAnnotations;
    std::vector<AnnotationPtr> _nonPathAnnotations;
    Types::Geometry::Point2D _lastPoint;
    Types::Geometry::Point2D _penultimatePoint;
    double _eraserRadius = 0;
    double _scaleVelocity = 1;
    std::deque<double> _distanceBuffer;
    Polygons _outline;
    Polygons _visualOutline;
    // Points that came while a pass ran: the next pass sweeps them.
    std::vector<Types::Geometry::Point2D> _inputCache;
    std::optional<std::shared_future<PassResult>> _applyingTask;
    int _passNumber = 0;
    int _appliedPass = 0;
    bool _isSignificantMovement = false;
    Types::Geometry::Point2D _dvsStartPoint;
    bool _stroking = false;
    // A failed batch cancels the stroke, and that cancel commits nothing.
    bool _applyFailed = false;
    std::optional<std::shared_future<bool>> _lastCommit;
    // Where finished passes report back on the UI thread.
    std::unique_ptr<QObject> _uiContext;
};

} // namespace Kestrova::Shared::Canvas::Tools
