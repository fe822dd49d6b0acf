#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MeasurementPreviewTool.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapLine.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapPoint.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Enums.h"

#include <QList>
#include <QSizeF>
#include <QTransform>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentMarkup;
}

// What the shape tools need from the viewer beyond the tool port: the
// gesture on the page, the preview layer, snapping candidates, the
// selection and the calibration dialog. The viewer's adapters implement
// them; the tests' bench does too.
namespace Kestrova::Controls {

using PointerType = Shared::Canvas::Model::UI::Pointer::PointerType;
using ElementPtr = std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>;
using MarkupPtr = std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>;

// One event of the captured pointer, in page units.
struct PageGestureEvent
{
    std::uint32_t PointerId = 0;
    PointerType Type = PointerType::Mouse;
    Shared::Types::Geometry::Point2D Point;
    Qt::KeyboardModifiers Modifiers;
    bool IsBarrelButtonPressed = false;
};

// The pointer captured on the page's element for one gesture. Its moves,
// its release and the loss of its capture reach the handlers set here
// until Detach; Detach drops them, so a later gesture never shares them.
class IPageGesture
{
public:
    virtual ~IPageGesture() = default;

    // Replaces any handlers set before.
    virtual void Attach(std::function<void(const PageGestureEvent&)> moved,
                        std::function<void(const PageGestureEvent&)> released, std::function<void()> captureLost) = 0;
    virtual void Detach() = 0;
    // The element gives up the pointer; no capture-lost follows.
    virtual void ReleaseCapture() = 0;
};

enum class HandleEasing {
    OutBack = 0,
    InCubic = 1,
    Linear = 2,
};

// A vertex handle on the preview layer (a UI item).
class IVertexHandle
{
public:
    virtual ~IVertexHandle() = default;
    virtual double Opacity() const = 0;
    virtual void SetOpacity(double value) = 0;
    virtual double CurrentScale() const = 0;
    // overshoot is used by OutBack only.
    virtual void AnimateScale(double from, double to, int milliseconds, HandleEasing easing, double overshoot = 0) = 0;
    // Shrinks to 0 and leaves the layer when done.
    virtual void Remove(int milliseconds) = 0;
};

struct VertexHandleStyle
{
    double OuterDiameter = 0;
    double InnerDiameter = 0;
    double StrokeThickness = 0;
    Shared::Types::Color::ColorComponents RingColor;
    Shared::Types::Color::ColorComponents CoreColor;
    double Opacity = 1;
    double TargetScale = 1;
};

// The vector layer of one gesture's preview over its page (page units).
class IShapePreviewLayer
{
public:
    virtual ~IShapePreviewLayer() = default;

    virtual void Update(const QList<ElementPtr>& elements, const Shared::Types::Geometry::Rectangle2D& bounds) = 0;
    virtual void Invalidate() = 0;
    // Only region (page units) changed since the last repaint.
    virtual void InvalidateRegion(const Shared::Types::Geometry::Rectangle2D& region) = 0;
    virtual void ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>& lines,
                                    double pageScale) = 0;
    // The measurement preview of the tool's drag: a line's length, or the
    // width and height of the box it spans; none for other tools.
    virtual void ShowMeasurementLabels(const Shared::Types::Geometry::Line2D& line, PreviewTool tool,
                                       double pageScale,
                                       double pageRotation,
                                       const std::optional<Shared::Document::Data::DataMeasure>& measure) = 0;
    virtual void SetBlendModeOverride(bool value) = 0;
    // Pops in from scale 0 to the style's target scale.
    virtual std::shared_ptr<IVertexHandle> AddVertexHandle(Shared::Types::Geometry::Point2D center,
                                                           const VertexHandleStyle& style) = 0;
    virtual void Merge() = 0;
    // Removes the layer; later calls do nothing.
    virtual void Finish() = 0;
};

// A bitmap over the page the size of a dragged rectangle, drawn again at
// each step of the drag and clipped to the page (the rubber band).
class IShapeBandLayer
{
public:
    // Draws into the bitmap: its size in overlay units (page units times the
    // page's scale) and the map of page units into it.
    using PaintFunc = std::function<void(QPainter& painter, QSizeF size, const QTransform& pageToBitmap)>;

    virtual ~IShapeBandLayer() = default;

    // Places the bitmap on the rectangle that start and end (page units)
    // span on the page's overlay, clears it, lets paint draw and shows it.
    virtual void Paint(Shared::Types::Geometry::Point2D start, Shared::Types::Geometry::Point2D end,
                       const PaintFunc& paint) = 0;
    // Removes the layer; later calls do nothing.
    virtual void Finish() = 0;
};

// The page a shape is drawn on.
class IShapeToolPage : public Shared::Canvas::Tools::IToolPage
{
public:
    // The page's segment cache holds a segment: it has been rendered.
    virtual bool IsRendered() const = 0;
    virtual std::shared_ptr<IShapePreviewLayer> CreatePreviewLayer() = 0;
    virtual std::shared_ptr<IShapeBandLayer> CreateBandLayer() = 0;
    // The points of the annotations visible on the page, the selected ones
    // left out.
    virtual std::vector<Shared::Canvas::Services::Snapping::SnapPoint> SnapCandidates() const = 0;
    virtual double ZoomLevel() const = 0;
};

// A pointer event on a page, as the shape tools read it.
class IShapeToolInput : public Shared::Canvas::Tools::IToolInput
{
public:
    virtual std::uint32_t PointerId() const = 0;
    virtual Shared::Types::Geometry::Point2D PagePoint() const = 0;
    virtual Qt::KeyboardModifiers KeyModifiers() const = 0;
    virtual bool IsBarrelButtonPressed() const = 0;
    virtual std::shared_ptr<IShapeToolPage> ShapePage() const = 0;
    // Captures the pointer on the page; null when refused.
    virtual std::shared_ptr<IPageGesture> CaptureOnPage() = 0;
    // Gives up the capture this input's gesture holds; its capture-lost
    // handler runs.
    virtual void ReleaseCapture() = 0;
    // next, with its direction from this input's point turned to the
    // nearest multiple of interval when ifConstrained and next is
    // constrained.
    virtual std::shared_ptr<IShapeToolInput> SnapInput(const IShapeToolInput& next,
                                                       Shared::Types::Numerics::Angle interval,
                                                       bool ifConstrained) const = 0;
    // A copy that outlives the event.
    virtual std::shared_ptr<IShapeToolInput> Keep() const = 0;
};

// The canvas selection, as the tools change it.
class IShapeSelection
{
public:
    virtual ~IShapeSelection() = default;
    virtual void ClearSelection() = 0;
    virtual void SetIsSelectionTouchMode(bool value) = 0;
    virtual void AddToSelection(const MarkupPtr& markup) = 0;
    virtual void SetIsMultiLineToolInProgress(bool value) = 0;
};

class IShapeToolSettings
{
public:
    virtual ~IShapeToolSettings() = default;
    virtual bool IsMetric() const = 0;
    virtual bool AutoSelectNewShape() const = 0;
};

// The modal service's calibration dialog.
class ICalibrationModalService
{
public:
    virtual ~ICalibrationModalService() = default;
    virtual Shared::Types::Async::SharedTask<void> ShowCalibrationView(std::shared_ptr<Shared::Document::IPage> targetPage,
                                                                       double fromValue,
                                                                       Shared::Types::Numerics::LengthUnit fromUnit) = 0;
};

// An eraser that also takes the tool and a filter (the eraser's own
// interface beside IEraser).
class IShapeEraser
{
public:
    virtual ~IShapeEraser() = default;
    virtual void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool) = 0;
    virtual void SetFilter(std::function<bool(const Shared::Document::Markup::IDocumentMarkup&)> filter) = 0;
};

using EraserFactory = std::function<std::shared_ptr<Shared::Canvas::Tools::IEraser>()>;

// The tool's colour with its opacity as alpha: (byte)(opacity × 255 + 0.5).
inline Shared::Types::Color::ColorComponents WithOpacity(Shared::Types::Color::ColorComponents color, float opacity)
{
    return color.WithAlpha(static_cast<std::uint8_t>(opacity * 255.0f + 0.5f));
}

// value itself; a null one fails with an argument-null error naming it.
template <typename T>
T Required(T value, const char* name)
{
    Shared::Diagnostics::Guard::IsNotNull(value, name);
    return value;
}

} // namespace Kestrova::Controls
