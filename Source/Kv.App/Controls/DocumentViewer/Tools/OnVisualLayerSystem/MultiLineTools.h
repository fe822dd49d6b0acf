#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PolygonPolylinePreviewManager.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolMultiLineBase.h"

#include "Kv.Shared.Canvas/Services/Snapping/ISnappingService.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Controls {

// What the three multi-line tools share: vertex handles, the rubber band,
// the line or cloud preview and the submit. Each tool names its finish
// rule, its record and its preview.
class MultiLineShapeTool : public ToolMultiLineBase
{
public:
    using ToolRecord = std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>;
    using Record = std::shared_ptr<Shared::Document::Data::DataMarkupBase>;
    using Measure = std::optional<Shared::Document::Data::DataMeasure>;
    static constexpr float HoverOpacity = 0.9f;
    static constexpr double HoverScale = 1.1;
    // From submit to selecting the new shape.
    static constexpr std::chrono::milliseconds SelectDelay{125};

    MultiLineShapeTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                       std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
                       std::shared_ptr<IShapeSelection> canvasModelUI,
                       std::shared_ptr<IShapeToolSettings> canvasSettings,
                       std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                       EraserFactory eraserFactory);
    ~MultiLineShapeTool() override;

    const ToolRecord& Tool() const { return _tool; }
    void SetTool(ToolRecord value) { _tool = std::move(value); }

    // Handle sizes in page units, constant on screen.
    double VertexRadius() const { return 10.0 / _pageScale; }
    double VertexDiameter() const { return 20.0 / _pageScale; }
    double VertexStrokeThickness() const { return 0.12 * 10.0 / _pageScale; }
    double OuterDiameter() const { return VertexDiameter() + 2 * VertexStrokeThickness(); }

    // The committed vertices of the shape in progress.
    const std::vector<Point2D>& Vertices() const { return _vertices; }
    // The rubber band's end, none without one.
    const std::optional<Point2D>& RubberBandEnd() const { return _previewEnd; }
    const std::vector<std::shared_ptr<IVertexHandle>>& VisualVertices() const { return _visualVertices; }
    // The last submit, for those that wait for it.
    const std::optional<Shared::Types::Async::SharedTask<void>>& LastSubmit() const { return _lastSubmit; }

    void AttachTool();
    void DetachTool();
    void OnEraserCreated(Shared::Canvas::Tools::IEraser& eraser, bool isEraseAll) override;

    // Whether the edge from a to b crosses an edge between the vertices,
    // leaving out the last edge (it ends where a new edge starts) and, for
    // the closing edge, the first one (it starts where that edge ends).
    static bool CrossesEdges(const std::vector<Point2D>& vertices, Point2D a, Point2D b, bool skipFirstEdge);

protected:
    void OnStarted(const std::shared_ptr<IShapeToolPage>& page, Point2D start) override;
    void OnPointAdded(Point2D point) override;
    void OnHovering(Point2D point) override;
    void OnCancel() override;

    // The tool's rules.
    virtual bool FinishesAtStart() const = 0;
    virtual bool ChecksSimple() const = 0;
    virtual bool PreviewsCloud() const = 0;
    virtual bool ClearsSelectionAtStart() const { return true; }
    virtual bool OverridesBlendMode() const { return false; }
    virtual bool IsMeasuring() const = 0;
    virtual Shared::Document::Enumerations::LinePattern PreviewPattern() const = 0;
    virtual bool HasFill() const { return true; }
    virtual int EraserTarget() const = 0;
    virtual void OnHoverFeedback(Point2D& /*point*/) {}
    // The handle scale when a vertex is added; the polyline shrinks the
    // previous end handle.
    virtual double NewHandleScale(bool isStart) const { return isStart ? 1.0 : 0.5; }
    virtual void BeforeHandleAdded() {}
    virtual Record CreateRecord(const std::shared_ptr<Shared::Document::IPage>& page, const std::vector<Point2D>& vertices,
                                float thickness, Shared::Types::Color::ColorComponents stroke,
                                Shared::Types::Color::ColorComponents fill, const Measure& measure) = 0;

    Point2D Snap(Point2D point);
    // hoverOnly: only the rubber band moved, so only the region it sweeps
    // is repainted.
    void Redraw(bool hoverOnly = false);
    void AddHandle(Point2D point, bool isStart);
    Shared::Types::Color::ColorComponents StrokeColor() const;

    std::shared_ptr<IShapeSelection> _canvasModelUI;
    std::shared_ptr<IShapeToolSettings> _canvasSettings;
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> _snappingService;
    std::shared_ptr<IShapeToolPage> _page;
    double _pageScale = 1.0;
    std::vector<Point2D> _vertices;
    std::optional<Point2D> _previewEnd;
    // The rubber band's end at the last redraw.
    std::optional<Point2D> _drawnPreviewEnd;
    float _thickness = 1;
    Shared::Types::Color::ColorComponents _strokeColor;
    Shared::Types::Color::ColorComponents _fillColor;
    std::unique_ptr<PolygonPolylinePreviewManager> _previewManager;
    std::shared_ptr<IShapePreviewLayer> _layerManager;
    std::vector<std::shared_ptr<IVertexHandle>> _visualVertices;
    MeasureViewport _viewport;
    ToolRecord _tool;

private:
    bool IsFinishing(Point2D point) const;
    void Submit();
    void RemoveAllVisualVertices();
    void OnToolPropertyChanged(const QString& name);
    struct Submission;
    static Shared::Types::Async::SharedTask<void> SubmitAsync(std::shared_ptr<MultiLineShapeTool> self,
                                                              std::shared_ptr<Submission> submission);

    Shared::Types::Framework::EventConnection _toolConnection;
    std::optional<Shared::Types::Async::SharedTask<void>> _lastSubmit;
};

// An open polyline; with MeasureTotalLength or MeasureSegmentLengths its
// lengths.
class PolyLineTool final : public MultiLineShapeTool
{
public:
    using MultiLineShapeTool::MultiLineShapeTool;

    bool MeasureTotalLength() const { return _measureTotalLength; }
    void SetMeasureTotalLength(bool value) { _measureTotalLength = value; }
    bool MeasureSegmentLengths() const { return _measureSegmentLengths; }
    void SetMeasureSegmentLengths(bool value) { _measureSegmentLengths = value; }

protected:
    bool FinishesAtStart() const override { return false; }
    bool ChecksSimple() const override { return false; }
    bool PreviewsCloud() const override { return false; }
    bool IsMeasuring() const override { return _measureTotalLength || _measureSegmentLengths; }
    Shared::Document::Enumerations::LinePattern PreviewPattern() const override;
    bool HasFill() const override { return false; }
    int EraserTarget() const override;
    void OnHoverFeedback(Point2D& point) override;
    double NewHandleScale(bool isStart) const override { return isStart ? 0.5 : 1.0; }
    void BeforeHandleAdded() override;
    Record CreateRecord(const std::shared_ptr<Shared::Document::IPage>& page, const std::vector<Point2D>& vertices,
                        float thickness, Shared::Types::Color::ColorComponents stroke,
                        Shared::Types::Color::ColorComponents fill, const Measure& measure) override;

private:
    bool _measureTotalLength = false;
    bool _measureSegmentLengths = false;
};

// A closed polygon, drawn as a cloud when the record's border is Cloud;
// with IsSimple it never crosses itself.
class PolygonTool final : public MultiLineShapeTool
{
public:
    using MultiLineShapeTool::MultiLineShapeTool;

    bool IsSimple() const { return _isSimple; }
    void SetIsSimple(bool value) { _isSimple = value; }
    bool UseMeasurement() const { return _useMeasurement; }
    void SetUseMeasurement(bool value) { _useMeasurement = value; }

protected:
    bool FinishesAtStart() const override { return true; }
    bool ChecksSimple() const override { return _isSimple; }
    bool PreviewsCloud() const override;
    bool OverridesBlendMode() const override { return true; }
    bool IsMeasuring() const override { return _useMeasurement; }
    Shared::Document::Enumerations::LinePattern PreviewPattern() const override
    {
        return Shared::Document::Enumerations::LinePattern::None;
    }
    int EraserTarget() const override;
    Record CreateRecord(const std::shared_ptr<Shared::Document::IPage>& page, const std::vector<Point2D>& vertices,
                        float thickness, Shared::Types::Color::ColorComponents stroke,
                        Shared::Types::Color::ColorComponents fill, const Measure& measure) override;

private:
    bool _isSimple = false;
    bool _useMeasurement = false;
};

// A closed cloudy polygon, always drawn as a cloud.
class CloudToolPolygon final : public MultiLineShapeTool
{
public:
    using MultiLineShapeTool::MultiLineShapeTool;

    bool IsSimple() const { return _isSimple; }
    void SetIsSimple(bool value) { _isSimple = value; }
    bool UseMeasurement() const { return _useMeasurement; }
    void SetUseMeasurement(bool value) { _useMeasurement = value; }

protected:
    bool FinishesAtStart() const override { return true; }
    bool ChecksSimple() const override { return _isSimple; }
    bool PreviewsCloud() const override { return true; }
    bool ClearsSelectionAtStart() const override { return false; }
    bool IsMeasuring() const override { return _useMeasurement; }
    Shared::Document::Enumerations::LinePattern PreviewPattern() const override
    {
        return Shared::Document::Enumerations::LinePattern::None;
    }
    int EraserTarget() const override;
    void OnHoverFeedback(Point2D& point) override;
    Record CreateRecord(const std::shared_ptr<Shared::Document::IPage>& page, const std::vector<Point2D>& vertices,
                        float thickness, Shared::Types::Color::ColorComponents stroke,
                        Shared::Types::Color::ColorComponents fill, const Measure& measure) override;

private:
    bool _isSimple = false;
    bool _useMeasurement = false;
};

} // namespace Kestrova::Controls
