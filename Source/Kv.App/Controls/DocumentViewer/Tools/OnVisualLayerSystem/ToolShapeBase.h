#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"

#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapResult.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

#include <memory>
#include <optional>
#include <utility>

namespace Kestrova::Controls {

// Draws one shape annotation with one drag: snapped ends, a preview that
// is the record's own appearance, and at release one undoable add and,
// when wanted, the new shape selected. A too-short gesture may make a
// shape of DefaultSize instead.
class ToolShapeBase : public ToolSingleLineBase
{
public:
    using ToolRecord = std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>;
    using Record = std::shared_ptr<Shared::Document::Data::DataMarkupBase>;
    using Measure = std::optional<Shared::Document::Data::DataMeasure>;
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;

    // Every service is required (argument-null errors name them).
    ToolShapeBase(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                  std::shared_ptr<IShapeSelection> canvasModelUI, std::shared_ptr<IShapeToolSettings> canvasSettings,
                  std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
                  std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                  EraserFactory eraserFactory);

    const ToolRecord& Tool() const { return _tool; }
    void SetTool(ToolRecord value) { _tool = std::move(value); }
    bool UseMeasurement() const { return _useMeasurement; }
    void SetUseMeasurement(bool value) { _useMeasurement = value; }
    virtual int MinimumSize() const = 0;
    virtual void SetMinimumSize(int value) = 0;
    virtual int DefaultSize() const = 0;
    virtual void SetDefaultSize(int value) = 0;
    virtual bool IsCreateOnTapEnabled() const { return _isCreateOnTapEnabled; }
    virtual void SetIsCreateOnTapEnabled(bool value) { _isCreateOnTapEnabled = value; }

    // The record for the line, or none; may rewrite the line (constraint).
    virtual Record CreateData(Line2D& line, bool constrained, const Measure& measure) = 0;
    // Which measurement preview a measuring drag shows: a line's length, a
    // rectangle's or ellipse's size, or none.
    virtual PreviewTool MeasurementPreviewTool() const { return PreviewTool::Other; }
    // The preview of that record: its appearance's paths, then its texts.
    virtual std::pair<QList<ElementPtr>, Rectangle2D> CreatePreview(Line2D& line, bool constrained,
                                                                    const Measure& measure);

    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

    // The end a tap gives by the page's rotation (degrees, page y upwards).
    static Point2D DefaultEnd(Point2D start, double size, int rotationDegrees);

protected:
    void OnDragStarted(Point2D& start) override;
    void OnDragUpdated(Line2D& line, bool constrained) override;
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

    // The page of the current input's document page, for the records.
    std::shared_ptr<Shared::Document::IPage> DocumentPage() const;
    Measure ViewportMeasure() const;
    const std::shared_ptr<IShapePreviewLayer>& Layer() const { return _layerManager; }

private:
    Point2D SnapEnd(Point2D end, Shared::Canvas::Services::Snapping::SnapResult* result) const;
    void Redraw(Line2D& line, bool constrained);
    void FinishLayer();

    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> _toolIconService;
    std::shared_ptr<IShapeToolSettings> _canvasSettings;
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> _snappingService;
    std::shared_ptr<IShapeSelection> _canvasModelUI;
    std::shared_ptr<IShapePreviewLayer> _layerManager;
    MeasureViewport _viewport;
    Point2D _lineStartPoint;
    Shared::Canvas::Services::Snapping::SnapResult _lineStartSnapResult;
    ToolRecord _tool;
    bool _useMeasurement = false;
    bool _isCreateOnTapEnabled = true;
};

// The dash pattern of a record: a copy, or none.
std::optional<QList<double>> DashCopy(const Shared::Canvas::Tools::Model::KvPdfTool& tool);

} // namespace Kestrova::Controls
