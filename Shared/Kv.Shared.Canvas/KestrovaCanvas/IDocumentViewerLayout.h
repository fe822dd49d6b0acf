#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Range.h"

#include <QList>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QQuickItem;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using DocumentViewerPages = std::vector<std::shared_ptr<IDocumentViewerPage>>;

struct ViewportChangedEventArgs
{
    Types::Geometry::Rectangle2D Viewport;
    double Scale = 1;
};

class IDocumentViewerLayoutEvents
{
public:
    virtual ~IDocumentViewerLayoutEvents() = default;

    // Raised after the visible pages or the viewport were recomputed.
    Types::Framework::Event<const ViewportChangedEventArgs&> ViewportChanged;
};

// The one interface between the viewer and its layout. Viewports and
// scroll offsets are in scaled layout space.
class IDocumentViewerLayout : public IDocumentViewerLayoutEvents
{
public:
    using PageFitMode = Document::Enumerations::PageFitMode;

    virtual QQuickItem* View() const = 0;
    virtual Types::Geometry::Rectangle2D Viewport() const = 0;
    virtual Types::Geometry::Rectangle2D Extent() const = 0;
    // Empty until the first update that finds a visible page.
    virtual const std::optional<std::set<std::uint32_t>>& VisiblePages() const = 0;
    virtual std::uint32_t MostVisiblePageNumber() const = 0;
    virtual double Scale() const = 0;
    virtual void SetScale(double value) = 0;
    virtual bool IsZoomLocked() const = 0;
    virtual void SetIsZoomLocked(bool value) = 0;
    virtual Types::Numerics::Range<double> ScaleRange() const = 0;
    virtual void SetScaleRange(const Types::Numerics::Range<double>& value) = 0;
    virtual PageFitMode FitMode() const = 0;
    virtual void SetFitMode(PageFitMode value) = 0;
    virtual std::uint32_t IntermediateThreshold() const = 0;
    virtual void SetIntermediateThreshold(std::uint32_t value) = 0;
    virtual std::uint32_t DisposalThreshold() const = 0;
    virtual void SetDisposalThreshold(std::uint32_t value) = 0;
    virtual Types::Numerics::Angle Rotation() const = 0;
    virtual void SetRotation(Types::Numerics::Angle value) = 0;
    virtual bool IsHorizontallyScrollable() const = 0;
    virtual bool IsAtBottomExtent() const = 0;
    virtual bool IsAtTopExtent() const = 0;

    virtual void Apply(DocumentViewerPages pages, PageFitMode mode, double scale) = 0;
    virtual void Apply() = 0;
    virtual void Update() = 0;
    virtual void PageUp() = 0;
    virtual void PageDown() = 0;
    // How much of the view's left something lies over (view units): the
    // view may scroll that far left of the pages, so their left parts can be
    // brought out from under it. None by default.
    virtual void SetCoveredLeft(double /*value*/) {}
    virtual void Goto(std::uint32_t pageNumber, PageFitMode mode, bool useAnimations) = 0;
    virtual void Goto(Types::Geometry::Point2D scrollOffset, bool useAnimations) = 0;
    virtual void Goto(std::uint32_t pageNumber, Types::Geometry::Rectangle2D region, double padding, bool highlight) = 0;
    virtual void Goto(std::uint32_t pageNumber, double scale, Types::Geometry::Point2D pagePoint,
                      bool useAnimations) = 0;
    virtual void Goto(std::uint32_t pageNumber, double scale, Types::Geometry::Point2D pagePoint,
                      Types::Geometry::Point2D scrollOffset, bool useAnimations) = 0;

    virtual Types::Geometry::Point2D TransformDocViewPointToPagePoint(Types::Geometry::Point2D docViewPoint,
                                                                      std::uint32_t pageNumber) const = 0;
    virtual Types::Geometry::Point2D TransformPagePointToDocViewPoint(Types::Geometry::Point2D pagePoint,
                                                                      std::uint32_t pageNumber) const = 0;
    virtual std::shared_ptr<IDocumentViewerPage> GetPageFromCanvasPoint(Types::Geometry::Point2D canvasPoint,
                                                                        bool isVisiblePagesOnly) const = 0;
    virtual std::shared_ptr<IDocumentViewerPage> GetPageFromDocViewPoint(Types::Geometry::Point2D docViewPoint) const = 0;
    // A double tap at a point of the scene zooms in; only touch counts.
    virtual void ProcessDoubleTap(Model::UI::Pointer::PointerType, QPointF) {}
    // Points of the canvas as the scroll viewer shows it, in the document
    // viewer's coordinates. Unchanged while the layout cannot tell.
    virtual QList<QPointF> TransformPointsFromScrollViewerSpaceToDocumentViewerSpace(
        const QList<Types::Geometry::Point2D>& svsPoints) const
    {
        QList<QPointF> points;
        points.reserve(svsPoints.size());
        for (const auto& p : svsPoints)
            points.emplace_back(p.X(), p.Y());
        return points;
    }
    QPointF TransformPointFromScrollViewerSpaceToDocumentViewerSpace(Types::Geometry::Point2D svsPoint) const
    {
        return TransformPointsFromScrollViewerSpaceToDocumentViewerSpace({svsPoint}).front();
    }
    virtual void Attach(QQuickItem* element, std::uint32_t pageNumber, Types::Geometry::Point2D relativeOffset) = 0;
    virtual void Detach(QQuickItem* element, std::uint32_t pageNumber) = 0;

    virtual void Dispose() = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
