#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/IInkProvider.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkShapeRecognizer.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataMarkupBase;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
}
namespace Kestrova::Shared::Canvas::Services::Snapping {
class ISnappingService;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// The vector overlay that shows the smart-ink preview over one page.
class IInkShapeOverlay
{
public:
    using ElementPtr = std::shared_ptr<Document::Geometry::Elements::IVectorElement2D>;
    virtual ~IInkShapeOverlay() = default;
    virtual std::shared_ptr<Document::IPage> DocumentPage() const = 0;
    virtual double Scale() const = 0;
    virtual void Update(const QList<ElementPtr>& elements, const Types::Geometry::Rectangle2D& bounds) = 0;
    virtual void Invalidate() = 0;
    // Removes the overlay; later calls do nothing.
    virtual void Finish() {}
};

// Smart ink for the pen on the ink surface: a pen held still for 750 ms
// during a stroke offers a tidy shape (InkShapeRecognizer) or a straight
// line from the stroke's start; while the pen rests again the preview
// follows it (the shape grows and turns, the line's end moves). At pen-up
// the preview becomes the record that replaces the ink. UI thread only.
class InkStrokeAnalyserHelper
{
public:
    static constexpr int SmartInkHoldTime = 750;
    static constexpr double MinimumDeltaForTimeReset = 2.0;
    static constexpr double MinimumDistanceForLineTrigger = 35.0;
    static constexpr double ScaleSnappingOffset = 0.1;

    explicit InkStrokeAnalyserHelper(std::shared_ptr<Services::Snapping::ISnappingService> snappingService);
    ~InkStrokeAnalyserHelper();
    InkStrokeAnalyserHelper(const InkStrokeAnalyserHelper&) = delete;
    InkStrokeAnalyserHelper& operator=(const InkStrokeAnalyserHelper&) = delete;

    // The overlay of the next stroke; none draws no preview.
    void Configure(std::shared_ptr<IInkShapeOverlay> manager) { _manager = std::move(manager); }

    // An empty list is logged and ignored.
    void StartInk(const std::vector<InkPoint>& inkPoints);
    void ContinueInk(const std::vector<InkPoint>& inkPoints, const IInkProvider* provider);
    void EndInk(const IInkProvider* provider);
    void ClearState();
    void Complete() { ClearState(); }
    void StopInkTriggerTimer();

    // A line or shape preview shows after the hold.
    bool SmartInkActive() const { return _timerTicked && _showLine; }
    const std::shared_ptr<Document::Data::DataMarkupBase>& Markup() const { return _markup; }
    const std::shared_ptr<Document::Data::DataMarkupBase>& AnalysedShapeMarkup() const { return _analysedShapeMarkup; }
    const std::optional<InkDrawing>& InkShape() const { return _inkShape; }
    bool IsTimerActive() const { return _smartInkTriggerTimer && _smartInkTriggerTimer->isActive(); }
    // The hold timer's tick, for callers that drive time themselves.
    void OnTimerTick();

private:
    void StartInkTriggerTimer();
    void AnalyseShape();
    void DrawShapeOverlay(const IInkProvider& provider);
    void DrawInkOverlay(const IInkProvider& provider);
    void ShowRecord(const Document::Data::DataMarkupBase& record);
    double Scale() const;

    std::unique_ptr<QTimer> _smartInkTriggerTimer;
    Types::Geometry::Point2D _firstPoint;
    Types::Geometry::Point2D _lastPoint;
    bool _timerTicked = false;
    std::shared_ptr<Document::Data::DataMarkupBase> _markup;
    std::vector<Types::Geometry::Point2D> _inkPointsForAnalysis;
    bool _shapeAnalysisDone = false;
    std::optional<InkDrawing> _inkShape;
    std::shared_ptr<Document::Data::DataMarkupBase> _analysedShapeMarkup;
    bool _shapeFallThroughOverride = false;
    bool _forceNoLine = false;
    bool _showLine = false;
    Types::Geometry::Point2D _analysisPoint;
    std::shared_ptr<Services::Snapping::ISnappingService> _snappingService;
    std::shared_ptr<IInkShapeOverlay> _manager;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
