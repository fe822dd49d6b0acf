#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/PreviewHost.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/RubberBand.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"

#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls {

// A page whose overlay can hold a hover preview: an item over the page in
// page units with y up. Pages without one show no hover preview.
class IPreviewOverlayPage
{
public:
    virtual ~IPreviewOverlayPage() = default;
    virtual QQuickItem* PreviewOverlay() const = 0;
};

// The base of the tools that place a prepared item into a rectangle dragged
// on a page: a hover preview that follows the pointer upright, a dashed
// rubber band (in which the subclass may draw its item) and the completion
// path, where Apply gets the dragged rectangle in page units. UI thread
// only; held by a shared_ptr.
class InsertToolRectangle : public ToolSingleLineBase
{
public:
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;

    static constexpr float StrokeThickness = 1;
    static constexpr float TwoStrokeThickness = 2;
    static constexpr float StrokeThicknessBy2 = 0.5;

    InsertToolRectangle(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                        std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                        EraserFactory eraserFactory);
    ~InsertToolRectangle() override;

    bool IsPreviewEnabled() const { return _isPreviewEnabled; }
    void SetIsPreviewEnabled(bool value);
    // The host of the hover preview, for the views and the tests.
    const PreviewHost& Host() const { return _previewHost; }
    const RubberBand& Band() const { return _band; }

    bool ProcessPointerReleased(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessTap(Shared::Canvas::Tools::IToolInput& input) override;
    bool ProcessPointerCanceled(Shared::Canvas::Tools::IToolInput&) override { return false; }
    bool ProcessPointerCaptureLost(Shared::Canvas::Tools::IToolInput&) override { return false; }
    void Cancel() override;

protected:
    // The constrain modifier squares the rectangle.
    virtual bool SupportsConstrained() const { return true; }
    // True drops the current preview element so the next move builds one.
    virtual bool IsPreviewExpired() const { return false; }
    virtual Point2D GetAdjustedPoint(Point2D /*startPoint*/, Point2D point) { return point; }
    // True completes the tool operation. A press released where it was
    // comes here too: the viewer sees no tap once the press is captured.
    virtual bool OnTap(Point2D /*point*/) { return true; }
    // bounds: the dragged rectangle in page units. True completes the tool
    // operation.
    virtual Shared::Types::Async::SharedTask<bool> Apply(Rectangle2D bounds);
    // The hover preview's element (page units, y down, top-left at the
    // pointer); null shows none.
    virtual std::unique_ptr<QQuickItem> GetPreviewElement() { return nullptr; }
    virtual void OnCancel() {}
    // Adds the subclass's item to the drawn band; bounds in page units.
    virtual void RenderElementOnDragUpdated(QList<ElementPtr>& /*elements*/, const Rectangle2D& /*bounds*/) {}

    void OnDragStarted(Point2D& start) override;
    void OnDragUpdated(Line2D& line, bool constrained) override;
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

    void AttachPreview(const std::shared_ptr<Shared::Canvas::Tools::IToolPage>& page);
    void RemovePreview();
    // Forgets the preview element; the next hover move builds a new one.
    void ForgetPreviewElement();
    // The page of the running gesture, or of the tap being handled.
    std::shared_ptr<IShapeToolPage> CurrentPage() const;
    // The page the pointer last hovered, for the hover preview.
    const std::shared_ptr<Shared::Canvas::Tools::IToolPage>& HoverPage() const { return _hoverPage; }
    Point2D StartPoint() const { return _psStartPoint; }
    Point2D EndPoint() const { return _psEndPoint; }

private:
    void SetIcon(Shared::Canvas::Tools::Services::VisualToolIconState state) const;

    RubberBand _band;
    std::shared_ptr<IShapeToolPage> _tapPage;
    Point2D _psStartPoint;
    Point2D _psEndPoint;
    // How far the pointer went from the press, page units.
    double _psTravel = 0;
    bool _hasPreviewElement = false;
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> _attachedPage;
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> _hoverPage;
    PreviewHost _previewHost;
    bool _isPreviewEnabled = false;
};

} // namespace Kestrova::Controls
