#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/ITestScenarioPageBorders.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QList>

#include <cstdint>
#include <memory>

class QQuickItem;

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

enum class PageRenderMode : std::int32_t { OutOfRange = 0, Virtualized = 1, InRange = 2, Visible = 3 };

// One page of the viewer as its layout sees it. Page space is the PDF's
// user space (y up); screen space is upright with y down; layout space
// places the page at scale 1; scaled layout space multiplies it by the
// layout scale.
class IDocumentViewerPage
{
public:
    virtual ~IDocumentViewerPage() = default;

    virtual std::uint32_t PageNumber() const = 0;
    virtual std::shared_ptr<Document::IPage> Page() const = 0;
    virtual Types::Geometry::Matrix2D ScreenMatrix() const = 0;
    virtual Types::Geometry::Matrix2D LayoutMatrix() const = 0;
    // The crop box's corners in layout space: bottom-left, bottom-right,
    // top-right, top-left of the crop rectangle.
    virtual Types::Geometry::Polygon2D PagePolygon() const = 0;
    Types::Geometry::Point2D PagePolygonTopLeft() const { return PagePolygon()[3]; }
    Types::Geometry::Point2D PagePolygonTopRight() const { return PagePolygon()[2]; }
    Types::Geometry::Point2D PagePolygonBottomLeft() const { return PagePolygon()[0]; }
    Types::Geometry::Point2D PagePolygonBottomRight() const { return PagePolygon()[1]; }
    virtual Types::Geometry::Rectangle2D CropBounds() const = 0;
    virtual Types::Geometry::Rectangle2D ScreenBounds() const = 0;
    virtual Types::Geometry::Rectangle2D VisiblePage() const = 0;
    virtual PageRenderMode State() const = 0;
    virtual QQuickItem* Container() const = 0;

    virtual void UpdatePosition(double offsetX, double offsetY, Types::Numerics::Angle rotation) = 0;
    virtual void UpdateContainer() = 0;
    virtual void UpdateView(const Types::Geometry::Rectangle2D& viewport, const Types::Geometry::Rectangle2D& fieldRange,
                            const Types::Geometry::Rectangle2D& virtualRange, double scale, bool updateScale) = 0;
    virtual Types::Async::SharedTask<> Render(Types::Geometry::Rectangle2D region, bool isVisible) = 0;
    virtual Types::Async::SharedTask<> RenderBackground() = 0;
    virtual void DisposeObsoleteSegments(double scale) = 0;
    virtual void DisposeBitmaps(bool includeBackground, bool includeTop) = 0;
    void DisposeBitmaps(bool allBitmaps) { DisposeBitmaps(allBitmaps, allBitmaps); }
    virtual Types::Geometry::Matrix2D Place(QQuickItem* element, const Types::Geometry::Rectangle2D& pageBounds,
                                            const Types::Geometry::Matrix2D& transform, double xamlPadding,
                                            bool fixedSize) = 0;
    virtual void Unplace(QQuickItem* element) = 0;
};

// What the page needs of its viewer: the current layout's slots, the zoom
// lock, and the window's services its reactions reach. Optional.
class IDocumentViewerPageHost
{
public:
    using ElementList = QList<std::shared_ptr<Document::Elements::IDocumentElement>>;

    virtual ~IDocumentViewerPageHost() = default;

    virtual bool HasLayout() const = 0;
    virtual void Attach(QQuickItem* element, std::uint32_t pageNumber, Types::Geometry::Point2D offset) = 0;
    virtual void Detach(QQuickItem* element, std::uint32_t pageNumber) = 0;
    virtual bool IsZoomLocked() const = 0;

    // The elements last cut to the clipboard; empty when none are.
    virtual ElementList CutElements() const { return {}; }
    virtual void ClearClipboard() {}
    // Links of the page were added, changed or removed.
    virtual void LinksChanged() {}
    // The pointer entered (true) or left (false) a page.
    virtual void SetPointerInVisibleArea(bool) {}
    // Null: no tile shows its outline.
    virtual std::shared_ptr<const ITestScenarioPageBorders> TestScenarioPageBorders() const { return nullptr; }
};

// Lends the ink surface to visible pages and takes it back.
class IDocumentViewerInkCanvasProvider
{
public:
    virtual ~IDocumentViewerInkCanvasProvider() = default;

    // The page parents the item while it holds it.
    virtual QQuickItem* GetInkCanvas() = 0;
    virtual void ReturnInkCanvas(QQuickItem* canvas) = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
