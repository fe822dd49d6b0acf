#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/GestureInputDispatcher.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/InsertToolRectangle.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ViewerToolInput.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ViewerToolPage.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {
class ResizableBitmapLayerOnPageOverlayManager;
class VectorLayerOnPageOverlayManager;
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
class IToolInteractionService;
}

// The shape tools behind the real document viewer: its input records as
// the tools' inputs, its pages, its vector layers as their previews, and
// a gesture that follows one captured pointer on one page.
namespace Kestrova::Controls {

class ViewerPageGesture;

// Shows a shape's measurement labels on its preview's overlay (page units):
// the measurement views give it to the shape tools' handlers, and the
// preview layers they make call it. Without it a preview shows none.
using MeasurementPreview = std::function<void(
    QQuickItem* overlay, PreviewTool tool, const Shared::Types::Geometry::Line2D& line, double pageScale,
    double pageRotation, const std::optional<Shared::Document::Data::DataMeasure>& measure)>;

// The gestures of one handler by pointer: the viewer's moves and releases
// of a captured pointer go to its gesture instead of the tool.
class ViewerGestureTable
{
public:
    std::shared_ptr<ViewerPageGesture> Find(std::uint32_t pointerId) const;
    void Set(std::uint32_t pointerId, const std::shared_ptr<ViewerPageGesture>& gesture);
    // Only while gesture is the pointer's: a later gesture keeps its entry.
    void Remove(std::uint32_t pointerId, const ViewerPageGesture* gesture);

private:
    std::map<std::uint32_t, std::weak_ptr<ViewerPageGesture>> _gestures;
};

// One pointer captured by the viewer for a gesture on one page. Points are
// page units of that page wherever the pointer goes.
class ViewerPageGesture final : public IPageGesture, public std::enable_shared_from_this<ViewerPageGesture>
{
public:
    ViewerPageGesture(Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer, std::uint32_t pointerId,
                      std::uint32_t pageNumber, std::shared_ptr<ViewerGestureTable> table);
    ~ViewerPageGesture() override;

    void Attach(std::function<void(const PageGestureEvent&)> moved, std::function<void(const PageGestureEvent&)> released,
                std::function<void()> captureLost) override;
    void Detach() override;
    void ReleaseCapture() override;

    bool IsAttached() const { return static_cast<bool>(_moved); }
    // The viewer's events of the captured pointer; false when detached.
    bool Move(const Shared::Canvas::KestrovaCanvas::IDocumentInput& input);
    bool Release(const Shared::Canvas::KestrovaCanvas::IDocumentInput& input);
    // The capture is gone: the capture-lost handler runs once.
    void Lose();

private:
    PageGestureEvent Event(const Shared::Canvas::KestrovaCanvas::IDocumentInput& input) const;
    void Drop();

    QPointer<Shared::Canvas::KestrovaCanvas::DocumentViewer> _viewer;
    std::uint32_t _pointerId;
    std::uint32_t _pageNumber;
    std::shared_ptr<ViewerGestureTable> _table;
    std::function<void(const PageGestureEvent&)> _moved;
    std::function<void(const PageGestureEvent&)> _released;
    std::function<void()> _captureLost;
    bool _held = true;
};

// A gesture's preview over its page: one of the viewer's vector layers.
class ViewerShapePreviewLayer final : public IShapePreviewLayer
{
public:
    using Manager = Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers::VectorLayerOnPageOverlayManager;

    ViewerShapePreviewLayer(std::shared_ptr<Manager> manager,
                            std::weak_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> page,
                            MeasurementPreview measurementPreview = {});
    ~ViewerShapePreviewLayer() override;

    const std::shared_ptr<Manager>& LayerManager() const { return _manager; }

    void Update(const QList<ElementPtr>& elements, const Shared::Types::Geometry::Rectangle2D& bounds) override;
    void Invalidate() override;
    void InvalidateRegion(const Shared::Types::Geometry::Rectangle2D& region) override;
    // On the layer's overlay through a guides view made at first use.
    void ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>& lines,
                            double pageScale) override;
    void ShowMeasurementLabels(const Shared::Types::Geometry::Line2D& line, PreviewTool tool,
                               double pageScale,
                               double pageRotation,
                               const std::optional<Shared::Document::Data::DataMeasure>& measure) override;
    // None until lines or labels were shown.
    ShapeGuidesView* Guides() const { return _guides.data(); }
    void SetBlendModeOverride(bool value) override;
    // A QML item on the layer's overlay, in page units.
    std::shared_ptr<IVertexHandle> AddVertexHandle(Shared::Types::Geometry::Point2D center,
                                                   const VertexHandleStyle& style) override;
    void Merge() override;
    void Finish() override;

private:
    std::shared_ptr<Manager> _manager;
    std::weak_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> _page;
    MeasurementPreview _measurementPreview;
    bool _finished = false;
    QPointer<ShapeGuidesView> _guides;

    ShapeGuidesView* EnsureGuides();
};

// The rubber band on the viewer's resizable bitmap layer over a page; the
// page overlay's points come from the viewer's tool interaction service,
// which follows the page under the input.
class ViewerShapeBandLayer final : public IShapeBandLayer
{
public:
    using Manager = Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers::ResizableBitmapLayerOnPageOverlayManager;
    using ToolInteraction = Shared::Canvas::Services::ToolInteraction::IToolInteractionService;

    ViewerShapeBandLayer(std::shared_ptr<Manager> manager, std::shared_ptr<ToolInteraction> toolInteraction);
    ~ViewerShapeBandLayer() override;

    const std::shared_ptr<Manager>& LayerManager() const { return _manager; }

    void Paint(Shared::Types::Geometry::Point2D start, Shared::Types::Geometry::Point2D end,
               const PaintFunc& paint) override;
    void Finish() override;

private:
    std::shared_ptr<Manager> _manager;
    std::shared_ptr<ToolInteraction> _toolInteraction;
};

// The viewer's page under an input, as the shape tools draw on it.
class ViewerShapeToolPage final : public IShapeToolPage, public IPreviewOverlayPage, public ITextInputPage
{
public:
    // None without a page, a view model or a document.
    static std::shared_ptr<ViewerShapeToolPage> Create(
        Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer,
        const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page,
        MeasurementPreview measurementPreview = {});

    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> ViewerPage() const override
    {
        return _page.lock();
    }
    // The page's overlay: page units, y up.
    QQuickItem* PreviewOverlay() const override;

    std::shared_ptr<Shared::Document::IPage> DocumentPage() const override { return _inner->DocumentPage(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const override
    {
        return _inner->DataEditor();
    }
    double Scale() const override { return _inner->Scale(); }
    double RotationDegrees() const override { return _inner->RotationDegrees(); }
    Shared::Types::Geometry::Matrix2D PageToViewer() const override { return _inner->PageToViewer(); }
    std::shared_ptr<Shared::Canvas::Tools::IInkLiveLayer> CreateLiveLayer(float opacity, bool isHighlightMode) override
    {
        return _inner->CreateLiveLayer(opacity, isHighlightMode);
    }
    void IgnoreAnnotation(const QString& id) override { _inner->IgnoreAnnotation(id); }
    void UnignoreAnnotation(const QString& id) override { _inner->UnignoreAnnotation(id); }
    void InvalidateRegion(const Shared::Types::Geometry::Rectangle2D& region) override
    {
        _inner->InvalidateRegion(region);
    }

    // The page's tiles are there.
    bool IsRendered() const override;
    // None when the viewer has no layer system yet.
    std::shared_ptr<IShapePreviewLayer> CreatePreviewLayer() override;
    // None when the viewer has no layer system yet.
    std::shared_ptr<IShapeBandLayer> CreateBandLayer() override;
    // The corners and centres of the page's annotations, the selected ones
    // left out.
    std::vector<Shared::Canvas::Services::Snapping::SnapPoint> SnapCandidates() const override;
    double ZoomLevel() const override;

private:
    ViewerShapeToolPage(Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer,
                        const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page,
                        std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ViewerToolPage> inner,
                        MeasurementPreview measurementPreview);

    QPointer<Shared::Canvas::KestrovaCanvas::DocumentViewer> _viewer;
    std::weak_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> _page;
    std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ViewerToolPage> _inner;
    MeasurementPreview _measurementPreview;
};

// One of the viewer's input records as a shape tool reads it.
class ViewerShapeToolInput final : public IShapeToolInput
{
public:
    ViewerShapeToolInput(Shared::Canvas::KestrovaCanvas::DocumentInputPtr input,
                         std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ToolCursorState> cursor,
                         std::shared_ptr<ViewerGestureTable> gestures, MeasurementPreview measurementPreview = {});

    const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& Input() const { return _input; }

    PointerType Type() const override { return _input->Type(); }
    bool IsEraser() const override { return _eraser.value_or(_input->IsEraser()); }
    bool IsTouchEnabled() const override { return _input->IsTouchEnabled(); }
    bool CanHandle(bool touchEnabledOverride) const override { return _tool.CanHandle(touchEnabledOverride); }
    std::shared_ptr<Shared::Canvas::Tools::IStrokeCapture> CapturePath() override { return _tool.CapturePath(); }
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() const override { return ShapePage(); }
    void SetWindowCursor(int cursorType) override { _tool.SetWindowCursor(cursorType); }
    int WindowCursor() const override { return _tool.WindowCursor(); }

    std::uint32_t PointerId() const override { return _input->PointerId(); }
    Shared::Types::Geometry::Point2D PagePoint() const override { return _input->PagePoint(); }
    Qt::KeyboardModifiers KeyModifiers() const override { return _modifiers.value_or(_input->KeyModifiers()); }
    bool IsBarrelButtonPressed() const override;
    std::shared_ptr<IShapeToolPage> ShapePage() const override;
    // Null off the pages, for a tap (no pointer) and on a page without tiles.
    std::shared_ptr<IPageGesture> CaptureOnPage() override;
    void ReleaseCapture() override;
    std::shared_ptr<IShapeToolInput> SnapInput(const IShapeToolInput& next, Shared::Types::Numerics::Angle interval,
                                               bool ifConstrained) const override;
    std::shared_ptr<IShapeToolInput> Keep() const override;

private:
    Shared::Canvas::KestrovaCanvas::DocumentInputPtr _input;
    std::shared_ptr<Shared::Canvas::Tools::ViewerInput::ToolCursorState> _cursor;
    std::shared_ptr<ViewerGestureTable> _gestures;
    MeasurementPreview _measurementPreview;
    Shared::Canvas::Tools::ViewerInput::ViewerToolInput _tool;
    mutable std::shared_ptr<ViewerShapeToolPage> _page;
    mutable bool _pageResolved = false;
    // A snapped copy keeps what its source pointer reported.
    std::optional<Qt::KeyboardModifiers> _modifiers;
    std::optional<bool> _barrel;
    std::optional<bool> _eraser;
};

// A shape tool as the viewer's current input handler: each input record
// goes to the tool as a ViewerShapeToolInput, except the moves and the
// release of a pointer a gesture holds, which go to that gesture. UI
// thread only.
class ShapeToolInputHandler final : public GestureInputDispatcher
{
public:
    // Fails naming "tool" without one; its previews show measurement labels
    // through measurementPreview.
    explicit ShapeToolInputHandler(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool,
                                   MeasurementPreview measurementPreview = {});

    // The viewer reports a tap only for a release nobody handled; the
    // cloud's multiplex turns the press of a tap into a polygon, so the
    // release its drag took is left unhandled for the tap to follow.
    bool ProcessPointerReleased(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;

protected:
    std::unique_ptr<Shared::Canvas::Tools::IToolInput>
    MakeInput(const Shared::Canvas::KestrovaCanvas::DocumentInputPtr& e) override;

private:
    MeasurementPreview _measurementPreview;
};

} // namespace Kestrova::Controls
