/*
 * Shows one document page as a tree of Qt Quick items holding a list of bitmap tiles.
 * UpdatePosition gives the page its place and UpdateView its visible part; Render works from the
 * values UpdateView stored and adds the tiles that are due. Tiles of an earlier zoom can stay,
 * disabled, until new ones cover them, and a background tile at the minimum scale lies at index 0.
 * Layers, overlay items and an ink canvas are shown with the tiles. Dispose drops the segment
 * cache, and a null cache is what later calls test before they touch tiles.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageAccessible.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageNote.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/LegacyLayers/DocumentViewerGridLayer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayer.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QPainter>
#include <QSGRectangleNode>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Diagnostics::Logging::Logger;
using Types::Async::SharedTask;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TransformationMode;

namespace {

// A plain colour filling the item.
class SolidItem final : public QQuickItem
{
public:
    // Qt calls updatePaintNode only for items with this flag; without it the colour would not be
    // drawn.
    explicit SolidItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

    QColor Color() const { return _color; }
    void SetColor(const QColor& value)
    {
        _color = value;
        // Asks Qt for a new updatePaintNode call; the field alone would leave the old colour on
        // the screen.
        update();
    }

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override
    {
        // Qt hands back the node returned last time, null on the first call, so the rectangle is
        // made once and then only gets its new size and colour. This may run on the render thread,
        // but the GUI thread is blocked meanwhile, so _color is read without a lock.
        auto* rectangle = static_cast<QSGRectangleNode*>(node);
        if (!rectangle)
            rectangle = window()->createRectangleNode();
        rectangle->setRect(boundingRect());
        rectangle->setColor(_color);
        return rectangle;
    }

private:
    QColor _color = Qt::white;
};

// The page's container: it tells when a pointer comes over the page or
// leaves it, and lets the hover go on to what lies beneath.
class PageContainerItem final : public QQuickItem
{
public:
    explicit PageContainerItem(std::function<void(bool)> pointerInside) : _pointerInside(std::move(pointerInside))
    {
        // A QQuickItem takes no hover events by default; neither handler below would run without
        // this.
        setAcceptHoverEvents(true);
    }

protected:
    void hoverEnterEvent(QHoverEvent* event) override
    {
        event->ignore();
        if (_pointerInside)
            _pointerInside(true);
    }
    void hoverLeaveEvent(QHoverEvent* event) override
    {
        event->ignore();
        if (_pointerInside)
            _pointerInside(false);
    }

private:
    // May be empty; both handlers test it first.
    std::function<void(bool)> _pointerInside;
};

// What a tile's merge sees of a visual layer.
class MergedVisualLayer final : public IDocumentViewerLayer
{
public:
    // Tiles merge an IDocumentViewerLayer, so the visual layer is wrapped as one. The wrapper
    // shares ownership: the layer lives as long as a tile holds the wrapper.
    explicit MergedVisualLayer(std::shared_ptr<VisualLayerSystem::IVisualLayer> layer) : _layer(std::move(layer)) {}

    Rectangle2D Bounds() const override { return _layer->Bounds(); }
    // Apply, Commit and Clear do nothing and raise no event; the wrapper takes no part in the
    // visual layer's own life.
    void Apply(const Rectangle2D&) override {}
    void Commit() override {}
    void Clear() override {}
    void DrawTo(QPainter& session, const QImage* background, const Rectangle2D& targetBounds,
                double targetScale) override
    {
        _layer->DrawToPage(session, background, targetBounds, targetScale);
    }

private:
    std::shared_ptr<VisualLayerSystem::IVisualLayer> _layer;
};

// Mirrors y about the centre and leaves x alone, which leads from y running up to y running down
// and back. With the centre at y 50, 10 becomes 2 * 50 - 10 = 90, and a second flip gives 10
// again.
Matrix2D FlipAbout(Point2D center)
{
    return Matrix2D(1, 0, 0, -1, 0, 2 * center.Y(), TransformationMode::Scale);
}

// The length of a matrix row is the scale along that axis with the rotation taken out. The row (3,
// 4) gives 5; a quarter turn at scale 2, with rows (0, 2) and (-2, 0), gives 2 for both.
double RowLength(double a, double b)
{
    return std::sqrt(a * a + b * b);
}

} // namespace

// Construction takes two steps because Build hands out weak_from_this, which is empty until a
// shared_ptr owns the page. Hooks made in the constructor would never find their page.
std::shared_ptr<DocumentViewerPage>
DocumentViewerPage::Create(std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                           std::shared_ptr<IDocumentViewerInkCanvasProvider> inkCanvasProvider,
                           std::shared_ptr<IDocumentViewerPageHost> host, std::shared_ptr<Document::IPage> page,
                           double minScale, double resolution, std::uint32_t maxSegmentSize,
                           std::uint32_t maximumBitmapSize)
{
    // The host has no guard: it may be null, and the methods test it before use or reach it only
    // where it must exist.
    Diagnostics::Guard::IsNotNull(threadDispatcher, "threadDispatcher");
    Diagnostics::Guard::IsNotNull(inkCanvasProvider, "inkCanvasProvider");
    Diagnostics::Guard::IsNotNull(page, "page");
    std::shared_ptr<DocumentViewerPage> result(
        new DocumentViewerPage(std::move(threadDispatcher), std::move(inkCanvasProvider), std::move(host),
                               std::move(page), minScale, resolution, maxSegmentSize, maximumBitmapSize));
    result->Build();
    return result;
}

// A resolution of zero, below zero or NaN fails the test and becomes 1.0. The pointers are not
// checked and no items are made here; Create sees to both.
DocumentViewerPage::DocumentViewerPage(std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                                       std::shared_ptr<IDocumentViewerInkCanvasProvider> inkCanvasProvider,
                                       std::shared_ptr<IDocumentViewerPageHost> host,
                                       std::shared_ptr<Document::IPage> page, double minScale, double resolution,
                                       std::uint32_t maxSegmentSize, std::uint32_t maximumBitmapSize)
    : _threadDispatcher(std::move(threadDispatcher))
    , _inkCanvasProvider(std::move(inkCanvasProvider))
    , _host(std::move(host))
    , _minScale(minScale)
    , _segmentCache(std::make_unique<DocumentViewerPageSegmentCache>(maxSegmentSize))
    , _resolution(resolution > 0 ? resolution : 1.0)
    , _maximumBitmapSize(maximumBitmapSize)
    , _page(std::move(page))
{
}

// Builds the item tree from the outside in: container, crop clip, then background colour and
// content in the clip, then the overlay in the content. Create calls it once, before anyone else
// has the page.
void DocumentViewerPage::Build()
{
    _pageNumber = _page->PageNumber();
    const Rectangle2D crop = CropBounds();
    const Matrix2D d = _page->DefaultMatrix();
    // The container spans the crop box both in page units and as the default matrix turns it. A
    // crop box of 600 by 800 that a quarter turn makes 800 by 600 from the same corner gives a
    // union of 800 by 800.
    const Rectangle2D t = crop.Transform(d).Bounds();
    const Rectangle2D u = t.Union(crop);
    const QString name = QStringLiteral("DocumentViewerPage%1").arg(_pageNumber);

    // The callbacks hold the page weakly. The container lives until the page's destructor deletes
    // it, so a strong pointer in it would keep that destructor from ever running.
    const std::weak_ptr<DocumentViewerPage> weak = weak_from_this();
    _container = new PageContainerItem([weak](bool inside) {
        if (auto self = weak.lock(); self && !self->_isDisposed && self->_host)
            self->_host->SetPointerInVisibleArea(inside);
    });
    _container->setObjectName(name + QStringLiteral("_Container"));
    _container->setSize({u.Width(), u.Height()});
    _container->setTransformOrigin(QQuickItem::TopLeft);
    _containerTransform = AffineTransform2D::Set(_container, Matrix2D());

    // The crop clip: only the crop box shows.
    _clip = new QQuickItem(_container);
    _clip->setObjectName(name + QStringLiteral("_Clip"));
    _clip->setClip(true);
    _clip->setPosition({crop.MinX(), crop.MinY()});
    _clip->setSize({crop.Width(), crop.Height()});
    _backgroundItem = new SolidItem(_clip);
    _backgroundItem->setSize(_clip->size());
    _content = new QQuickItem(_clip);
    // Shifted back by the crop corner, so that children of the content use page units directly.
    // With the crop box at (20, 30) the content sits at (-20, -30) in the clip, and a tile at page
    // (20, 30) lands on the clip's corner.
    _content->setPosition({-crop.MinX(), -crop.MinY()});
    _content->setSize({u.Width(), u.Height()});

    _overlay = new QQuickItem(_content);
    _overlay->setObjectName(name + QStringLiteral("_Overlay"));
    _overlay->setSize({u.Width(), u.Height()});
    _overlay->setZ(OverlayZIndex);
    _accessible = new DocumentViewerPageAccessible(_pageNumber);

    // Start values for a page that has no place yet, so that matrices and bounds can be read
    // before the first UpdatePosition.
    _screenBounds = t;
    _screenMatrix = d;
    _layoutMatrix = d;
    _pagePolygon = Polygon2D(std::vector<Point2D>{crop.BottomLeft().Transform(d), crop.BottomRight().Transform(d),
                                                  crop.TopRight().Transform(d), crop.TopLeft().Transform(d)});
    ClearBackground();

    // An event that finds the page gone is dropped. Nobody waits for the task, so a failure in it
    // goes to FireAndForget with this text.
    const auto refresh = [weak](const Document::Elements::ElementChangeArgs& e) {
        if (auto self = weak.lock())
            Types::Async::FireAndForget(self->OnAnnotationsChangedAsync(e),
                                        QStringLiteral("Unable to refresh the tiles after an annotation change"));
    };
    // Tools add their annotations on the pool; the tiles and the ignored
    // ids are the UI thread's.
    _annotationsChanged = _page->AnnotationsChanged.Subscribe(
        [refresh, dispatcher = _threadDispatcher](const std::shared_ptr<Document::IPage>&,
                                                  const Document::Elements::ElementChangeArgs& e) {
            // For the way to the UI thread the arguments are copied into the closure, since the
            // references need not outlast the event call.
            if (dispatcher->IsOnUIThread())
                refresh(e);
            else
                dispatcher->FireOnUIAndForget([refresh, e] { refresh(e); });
        });
}

// Dispose returns at once if it has run before; otherwise it lets go of tiles and hooks while the
// items still exist. deleteLater waits for the event loop, so an item is not destroyed while it
// handles an event.
DocumentViewerPage::~DocumentViewerPage()
{
    Dispose();
    if (_accessible)
        _accessible->deleteLater();
    if (_container)
        _container->deleteLater();
}

// Stands in for the page's own crop box throughout this class and always has some width and
// height. A valid box at (10, 20) with width 0 and height 300 comes back as (10, 20) to (11, 320).
// An invalid one becomes a square of one unit at its corner, with 0 for a coordinate that is not
// finite.
Rectangle2D DocumentViewerPage::CropBounds() const
{
    const Rectangle2D crop = _page->CropBounds();
    if (crop.IsValid() && crop.HasDimensions())
        return crop;
    // Without width or height nothing could be fitted or inverted.
    const double x = std::isfinite(crop.MinX()) ? crop.MinX() : 0;
    const double y = std::isfinite(crop.MinY()) ? crop.MinY() : 0;
    const double w = crop.IsValid() ? std::max(1.0, static_cast<double>(crop.Width())) : 1.0;
    const double h = crop.IsValid() ? std::max(1.0, static_cast<double>(crop.Height())) : 1.0;
    return {x, y, x + w, y + h};
}

// Turns the page about the centre of its box, then moves it so that the turned box starts at the
// offset. A 200 by 100 page at the origin, with an identity default matrix and turned 90 degrees,
// covers x 50 to 150 and y -50 to 150. For the offset (10, 20) the move is (-40, 70), and the
// screen bounds are (10, 20) to (110, 220). The zoom is not in these values; UpdateView applies
// it.
void DocumentViewerPage::UpdatePosition(double offsetX, double offsetY, Types::Numerics::Angle rotation)
{
    const Rectangle2D crop = CropBounds();
    const Matrix2D d = _page->DefaultMatrix();
    const Point2D c = crop.Transform(d).Bounds().Center();
    _screenMatrix = d.Multiply(Matrix2D::CreateRotation(rotation, c));
    const std::vector<Point2D> corners = {crop.BottomLeft().Transform(_screenMatrix),
                                          crop.BottomRight().Transform(_screenMatrix),
                                          crop.TopRight().Transform(_screenMatrix),
                                          crop.TopLeft().Transform(_screenMatrix)};
    const Rectangle2D b = Rectangle2D::From(corners);
    const Point2D offset(offsetX - b.MinX(), offsetY - b.MinY());
    // Place reads this matrix for its elements and UpdateContainer for the container, so
    // UpdateContainer has to follow before the move shows.
    _layoutMatrix = _screenMatrix.Multiply(Matrix2D::CreateTranslation(offset));
    _pagePolygon = Polygon2D(corners).Translate(offset);
    // Exactly at the offset, whatever rounding the translation met.
    _screenBounds = Rectangle2D(offsetX, offsetY, offsetX + (b.MaxX() - b.MinX()), offsetY + (b.MaxY() - b.MinY()));
}

// Reached when a tile reports that it left parts out. The first call makes the note; later ones
// find it there.
void DocumentViewerPage::ShowLeftPartsOutNote()
{
    // Over the page's place on the screen, unscaled, so it reads at any zoom.
    if (_leftPartsOutNote || !_accessible)
        return;
    _leftPartsOutNote = new DocumentViewerPageNote(
        QCoreApplication::translate("DocumentViewerPage",
                                    "Parts of this page need more memory to draw than a page may take; they are not "
                                    "shown."),
        _accessible);
}

// Until this runs the container keeps its former matrix. The accessible item is laid over the clip
// again because the clip moves with the container.
void DocumentViewerPage::UpdateContainer()
{
    if (_containerTransform)
        _containerTransform->SetMatrix(_layoutMatrix);
    if (_accessible)
        _accessible->Cover(_clip, ScrollViewer());
}

// Works out which part of the page the viewport shows and sets the state from it. The viewport and
// the ranges are in scaled units, so the screen bounds are scaled too: (0, 100) to (200, 400) at
// scale 2 become (0, 200) to (400, 800). A viewport of (0, 0) to (300, 500) then leaves (0, 0) to
// (300, 300), measured from the page's corner. Render reads the fields stored here, so this has to
// run before it.
void DocumentViewerPage::UpdateView(const Rectangle2D& viewport, const Rectangle2D& fieldRange,
                                    const Rectangle2D& virtualRange, double scale, bool updateScale)
{
    if (!_segmentCache)
        return;
    // A new scale needs new tile regions. The tiles of the old scale are disabled or disposed
    // before the regions are made anew.
    if (updateScale) {
        DisableAllSegments();
        _segmentCache->CreateSegmentRegions(scale, CropBounds());
    }
    const Rectangle2D s(_screenBounds.MinX() * scale, _screenBounds.MinY() * scale, _screenBounds.MaxX() * scale,
                        _screenBounds.MaxY() * scale);
    const Rectangle2D v = viewport.Intersect(s).Translate(-s.MinX(), -s.MinY());
    _viewportTransform = Matrix2D::CreateScale(1.0 / scale).Multiply(_screenMatrix.Inverse());
    const Rectangle2D p = v.Transform(_viewportTransform).Bounds();
    _screenScaled = s;
    _scale = scale;
    if (_accessible)
        _accessible->Cover(_clip, ScrollViewer());
    // A sliver one unit wide or high, or less, does not count as visible; such a page goes on to
    // the range tests.
    if (p.HasDimensions() && v.Width() > 1.0 && v.Height() > 1.0) {
        SetState(PageRenderMode::Visible);
        _visiblePage = p;
        _visibleScaled = v;
        return;
    }
    // Emptied so that no stale part is taken for visible. The field range is tried before the
    // virtual range, so a page that touches both is InRange.
    _visiblePage = {};
    _visibleScaled = {};
    if (fieldRange.Intersect(s).HasDimensions())
        SetState(PageRenderMode::InRange);
    else if (virtualRange.Intersect(s).HasDimensions())
        SetState(PageRenderMode::Virtualized);
    else
        SetState(PageRenderMode::OutOfRange);
}

// Listening is tied to the Visible state: entering it starts, leaving it stops, and a change
// between two other states does neither. An unchanged value returns at once, which keeps starts
// and stops in pairs and lets StateChanged report true changes only.
void DocumentViewerPage::SetState(PageRenderMode value)
{
    if (value == _state)
        return;
    if (_state == PageRenderMode::Visible)
        Types::Async::FireAndForget(_page->StopListening(), QStringLiteral("Unable to stop listening to the page"));
    else if (value == PageRenderMode::Visible)
        Types::Async::FireAndForget(_page->StartListening(), QStringLiteral("Unable to listen to the page"));
    // Set before UpdateInkCanvas, which reads it to decide whether a canvas is needed. The event
    // comes last, so its handlers find both up to date.
    _state = value;
    UpdateInkCanvas();
    StateChanged.Raise(shared_from_this(), value);
}

// Grows the bounds about their centre by the transform's own scale and by the given one. Only the
// row lengths are used, so rotation and offset are left to ComputeVisualMatrix.
Matrix2D DocumentViewerPage::ComputeSizingMatrix(const Rectangle2D& bounds, const Matrix2D& transform,
                                                 double scale) const
{
    const Point2D center = bounds.Center();
    return Matrix2D::CreateScale(RowLength(transform.M11(), transform.M12()),
                                 RowLength(transform.M21(), transform.M22()), center)
        .Multiply(Matrix2D::CreateScale(scale, center));
}

// Leads from element units to page units and on to the layout, undoing ComputeSizingMatrix on the
// way. For page bounds (0, 0) to (100, 50), an identity transform and scale 1.5, the sized bounds
// are (-25, -12.5) to (125, 62.5). The element's corner (0, 0) flips to (0, 75), shrinks to (25,
// 62.5) and moves to (0, 50), the top left of the bounds with y running up. The order matters:
// flip and shrink are about the element's own centre and must come before the move.
Matrix2D DocumentViewerPage::ComputeVisualMatrix(const Rectangle2D& bounds, const Matrix2D& transform,
                                                 double scale) const
{
    const Point2D r(bounds.Width() / 2, bounds.Height() / 2);
    return FlipAbout(r)
        .Multiply(Matrix2D::CreateScale(1.0 / scale, r))
        .Multiply(Matrix2D::CreateScale(1.0 / RowLength(transform.M11(), transform.M12()),
                                        1.0 / RowLength(transform.M21(), transform.M22()), r))
        .Multiply(Matrix2D::CreateTranslation(bounds.MinX(), bounds.MinY()))
        .Multiply(transform)
        .Multiply(_layoutMatrix);
}

// Sizes an element for the page bounds and sets it on the page with the returned matrix. The
// matrix holds the layout and scale of this moment, so the element has to be placed again when
// either changes.
Matrix2D DocumentViewerPage::Place(QQuickItem* element, const Rectangle2D& pageBounds, const Matrix2D& transform,
                                   double xamlPadding, bool fixedSize)
{
    Diagnostics::Guard::IsNotNull(element, "element");
    // Unless the size is fixed, the element gets more units than it will cover: at scale 1 one for
    // 100 page units is 150 wide and is shown at two thirds. Both matrices must get the same s, or
    // the element would come out too large or too small. The padding is added after the sizing, so
    // it is in element units.
    const double s = fixedSize ? _scale : _scale + 0.5;
    const Rectangle2D r = pageBounds.Transform(ComputeSizingMatrix(pageBounds, transform, s)).Bounds().Pad(xamlPadding);
    const Matrix2D m = ComputeVisualMatrix(r, transform, s);
    element->setSize({r.Width(), r.Height()});
    element->setTransformOrigin(QQuickItem::TopLeft);
    AffineTransform2D::Set(element, m);
    // Without a layout the element is not attached, but it keeps its size and matrix, and the
    // caller still gets the matrix.
    if (_host && _host->HasLayout())
        _host->Attach(element, _pageNumber, {0, 0});
    return m;
}

// Takes back only the host's part of Place; the size and matrix set there stay on the element.
void DocumentViewerPage::Unplace(QQuickItem* element)
{
    if (_host && _host->HasLayout())
        _host->Detach(element, _pageNumber);
}

// Turns a change given in an element's units into the same change in page units: from page to
// element, the change, and back. With just the flip as base, a move down by 10, y + 10 on the
// element, becomes y - 10 on the page.
Matrix2D DocumentViewerPage::ComputePageMatrix(const Matrix2D& screenMatrix, const QQuickItem* element) const
{
    Matrix2D base;
    // An element from Place carries its matrix, and taking the layout out of it leaves element to
    // page. One without a matrix is taken to differ from page units by the flip alone.
    AffineTransform2D* affine = AffineTransform2D::Of(const_cast<QQuickItem*>(element));
    if (affine)
        base = affine->Matrix().Multiply(_layoutMatrix.Inverse());
    else
        base = FlipAbout(CropBounds().Center());
    return base.Inverse().Multiply(screenMatrix).Multiply(base);
}

// Splits a turned region into an upright box at the origin and the matrix that puts it back.
// Turning the region back about its centre gives the size: 100 by 50 at 90 degrees gives a box of
// 50 by 100. The matrix flips that box, centres it on the origin, turns it and moves it to the
// region's centre. At angles between quarter turns the box is the bounding one and so larger: 100
// by 100 at 45 degrees gives about 141 by 141.
std::pair<Rectangle2D, Matrix2D> DocumentViewerPage::DecomposePageRegion(const Rectangle2D& region,
                                                                         Types::Numerics::Angle regionRotation)
{
    const Point2D c = region.Center();
    const Rectangle2D u =
        region.Translate(-c).Rotate(Types::Numerics::Angle(-regionRotation.Radians()), Point2D()).Bounds();
    const double w = u.Width();
    const double h = u.Height();
    const Matrix2D matrix = FlipAbout(Point2D(w / 2, h / 2))
                                .Multiply(Matrix2D::CreateTranslation(-w * 0.5, -h * 0.5))
                                .Multiply(Matrix2D::CreateRotation(regionRotation))
                                .Multiply(Matrix2D::CreateTranslation(c));
    return {Rectangle2D(0, 0, w, h), matrix};
}

// Takes the angle from the page's rotation, in radians: Clockwise90 gives 90 * pi / 180, about
// 1.571. A value not listed leaves 0, and the box then keeps the region's own size.
std::pair<Rectangle2D, Matrix2D> DocumentViewerPage::DecomposeUprightPageRegion(const Rectangle2D& region,
                                                                                Document::PageRotation pageRotation)
{
    double degrees = 0;
    switch (pageRotation) {
    case Document::PageRotation::Clockwise90:
        degrees = 90;
        break;
    case Document::PageRotation::Clockwise180:
        degrees = 180;
        break;
    case Document::PageRotation::Clockwise270:
        degrees = 270;
        break;
    default:
        break;
    }
    return DecomposePageRegion(region, Types::Numerics::Angle(degrees * std::numbers::pi / 180));
}

// Tiles.

std::shared_ptr<DocumentViewerPageSegment> DocumentViewerPage::CreateSegment(const Rectangle2D& bounds, double scale,
                                                                             bool isBackground, QImage readyBitmap)
{
    // The tile gets the display flags as they are at this moment, which is why the setters of
    // those flags drop the tiles. The caller still has to attach the tile and, if it brings no
    // ready bitmap, to start it.
    auto segment = DocumentViewerPageSegment::Create(_page, _threadDispatcher, bounds, scale, _includeAnnotations,
                                                     _highlightForms, _invertColor, isBackground,
                                                     std::move(readyBitmap), _maximumBitmapSize);
    if (_host)
        segment->SetTestScenarioPageBorders(_host->TestScenarioPageBorders());
    return segment;
}

// One wrapper serves all the tiles the layer touches. MergeLayer comes before Invalidate so that
// the redraw finds the layer. The background tile is left out.
void DocumentViewerPage::MergeVisualLayer(const std::shared_ptr<VisualLayerSystem::IVisualLayer>& layer)
{
    if (!_segmentCache || !layer)
        return;
    const auto merged = std::make_shared<MergedVisualLayer>(layer);
    const Rectangle2D bounds = layer->Bounds();
    // A copy: a tile's merge must not see the list change under it.
    const auto segments = _segmentCache->Segments();
    for (const auto& segment : segments) {
        if (!segment || segment->IsBackground() || segment->IsDisposed() || !segment->Bounds().IntersectsWith(bounds))
            continue;
        segment->MergeLayer(merged);
        segment->Invalidate();
    }
}

// Paints what the tiles show now in the coordinates of another item; the ink canvas has it as its
// backdrop. Two passes put the background tile under the others.
void DocumentViewerPage::PaintShown(QPainter& painter, const QQuickItem& target) const
{
    if (!_segmentCache)
        return;
    const auto& segments = _segmentCache->Segments();
    for (const bool background : {true, false}) {
        for (const auto& segment : segments) {
            if (!segment || segment->IsDisposed() || segment->IsBackground() != background)
                continue;
            const QQuickItem* item = segment->Canvas();
            if (!item || !item->isVisible())
                continue;
            // ComposedImage belongs to the concrete tile type; a tile of another type gives its
            // plain bitmap.
            const auto* tile = dynamic_cast<const DocumentViewerPageSegment*>(segment.get());
            const QImage image = tile ? tile->ComposedImage() : segment->Bitmap();
            if (image.isNull())
                continue;
            bool invertible = false;
            // Combined with the painter's own transform, not put in its place, so a scale set by
            // the caller stays in force. Save and restore keep one tile's transform from adding to
            // the next.
            const QTransform toTarget = item->itemTransform(const_cast<QQuickItem*>(&target), &invertible);
            painter.save();
            painter.setTransform(toTarget, true);
            // Stretched to the item's size, since the image's pixel size may differ from it.
            painter.drawImage(QRectF(0, 0, item->width(), item->height()), image);
            painter.restore();
        }
    }
}

// Searches by address and gives null for a tile that is not attached. The pointer leads into the
// vector, so it is good only until the next tile is attached or disposed.
DocumentViewerPage::SegmentHooks* DocumentViewerPage::Hooks(const IDocumentViewerPageSegment* segment)
{
    for (auto& hooks : _segmentHooks) {
        if (hooks.segment.get() == segment)
            return &hooks;
    }
    return nullptr;
}

// Puts a tile into the list at an index and its item at the matching place in the stacking order.
// Index 0 is the background's place, beneath the others; an index at or past the end puts the tile
// on top of them, just before the overlay.
void DocumentViewerPage::AttachSegment(const std::shared_ptr<IDocumentViewerPageSegment>& segment, std::size_t index)
{
    if (!_segmentCache)
        return;
    const auto& segments = _segmentCache->Segments();
    index = std::min(index, segments.size());
    QQuickItem* item = segment->Canvas();
    // Looked up before the insert, since afterwards this index holds the new tile itself.
    QQuickItem* next = index < segments.size() ? segments[index]->Canvas() : nullptr;
    _segmentCache->InsertSegment(index, segment);
    // Hooks and layers first: entering the window may load the tile at once.
    const std::weak_ptr<DocumentViewerPage> weak = weak_from_this();
    SegmentHooks hooks{segment, {}, {}, {}};
    // The page holds the tile and its hooks, so the hooks hold the page weakly; a strong pointer
    // would close a ring that keeps both alive.
    hooks.loaded = segment->Loaded.Subscribe([weak](const auto& sender) {
        if (auto self = weak.lock())
            self->OnSegmentLoaded(sender);
    });
    hooks.rendered = segment->Rendered.Subscribe([weak](const auto& sender) {
        if (auto self = weak.lock()) {
            if (sender && sender->LeftPartsOut())
                self->ShowLeftPartsOutNote();
            self->Rendered.Raise();
        }
    });
    _segmentHooks.push_back(std::move(hooks));
    // Layers attached before this tile existed have to reach it too, or a tile that replaces
    // another would come up without them.
    for (const auto& layer : _layers)
        segment->AttachLayer(layer.layer);
    for (const auto& layer : _overlays)
        segment->AttachLayer(layer.layer);
    if (item) {
        // The content works in page units, so the tile's bounds serve as its position. stackBefore
        // works among siblings only, which is why the parent is set first.
        item->setPosition({segment->Bounds().MinX(), segment->Bounds().MinY()});
        item->setParentItem(_content);
        if (next)
            item->stackBefore(next);
        else
            item->stackBefore(_overlay);
    }
}

// The one way a tile leaves the page, so that the list, the hooks, the item and the waits stay in
// step. An index past the end is ignored. The region's mark is left to the caller, who knows
// whether the region is to be filled again.
void DocumentViewerPage::DisposeSegment(std::size_t index)
{
    if (!_segmentCache || index >= _segmentCache->Segments().size())
        return;
    // Held here so that the tile lives until its Dispose below, after the list and the hooks have
    // let go of it.
    const auto segment = _segmentCache->DetachSegment(index);
    std::erase_if(_segmentHooks, [&](const SegmentHooks& hooks) { return hooks.segment == segment; });
    if (QQuickItem* item = segment->Canvas())
        item->setParentItem(nullptr);
    // Without hooks the tile can no longer report a render. Counting it as rendered lets a
    // BoundsInvalidated wait finish instead of hanging on it.
    if (std::find(_segmentsInvalidated.begin(), _segmentsInvalidated.end(), segment) != _segmentsInvalidated.end())
        OnInvalidatedRendered(segment);
    segment->Dispose();
}

// Disabled tiles wholly under the newly loaded one are no longer needed. A tile over (0, 0) to
// (100, 100) clears one over (20, 20) to (80, 80), but one that reaches to 120 stays until a
// single tile covers all of it or another method drops it.
void DocumentViewerPage::OnSegmentLoaded(const std::shared_ptr<IDocumentViewerPageSegment>& segment)
{
    if (!_segmentCache)
        return;
    const Rectangle2D bounds = segment->Bounds();
    // From the end down, so that a disposal shifts only indexes already seen. FirstIndex() keeps
    // the background out of the loop.
    for (std::size_t i = _segmentCache->Segments().size(); i-- > FirstIndex();) {
        const auto& other = _segmentCache->Segments()[i];
        if (other != segment && other->IsDisabled() && bounds.Contains(other->Bounds()))
            DisposeSegment(i);
    }
}

// Counts the background tile too while it is enabled, which is why Render raises its limit by one
// for it. The cache must exist.
int DocumentViewerPage::EnabledCount() const
{
    return static_cast<int>(std::count_if(_segmentCache->Segments().begin(), _segmentCache->Segments().end(),
                                          [](const auto& segment) { return !segment->IsDisabled(); }));
}

// Adds the tiles that are due in a region given in scaled units. The region comes by value,
// because a reference might not last across the waits.
SharedTask<> DocumentViewerPage::Render(Rectangle2D region, bool isVisible)
{
    // The coroutine itself keeps just a bare this, so the shared_ptr is what keeps the page alive
    // across each co_await.
    const auto self = shared_from_this();
    if (!_segmentCache)
        co_return;
    // The region goes the way UpdateView took the viewport: cut to the page, measured from its
    // corner, mapped to page units. One that misses the page has no dimensions left and ends here.
    const Rectangle2D r = region.Intersect(_screenScaled).Translate(-_screenScaled.MinX(), -_screenScaled.MinY());
    const Rectangle2D p = r.Transform(_viewportTransform).Bounds();
    if (!p.HasDimensions())
        co_return;
    const int limit = SegmentLimit + (_backgroundLoaded ? 1 : 0);
    const int count = EnabledCount();
    // Over the limit, a region off the screen gets no tiles. A visible one still does, and an
    // older tile gives way for it below.
    if (!isVisible && count > limit)
        co_return;
    // Asked before a tile is dropped, so the one that makes room is not drawn again in this pass.
    // With nothing to add, none is dropped.
    const auto regions = _segmentCache->GetRenderedSegmentsThatIntersectWithBounds(p);
    if (regions.empty())
        co_return;
    if (count > limit && !_segmentCache->Segments().empty()) {
        // One farthest tile of this scale makes room.
        const Point2D center = p.Center();
        std::optional<std::size_t> farthest;
        // Starts below zero so that a tile right at the centre, with distance 0, can still be
        // chosen. Of equally far tiles the first in the list is taken.
        float distance = -1;
        const auto& segments = _segmentCache->Segments();
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const auto& segment = segments[i];
            if (segment->IsDisabled() || segment->IsBackground()
                || std::fabs(segment->Scale() - _scale) > ScaleTolerance)
                continue;
            const float d = static_cast<float>(segment->Bounds().Center().DistanceTo(center));
            if (d > distance) {
                distance = d;
                farthest = i;
            }
        }
        if (farthest) {
            // Copied before the tile goes, then unmarked, so that a later Render can fill the
            // region again.
            const Rectangle2D bounds = segments[*farthest]->Bounds();
            DisposeSegment(*farthest);
            _segmentCache->MarkSegment(bounds, false);
        }
    }
    // New tiles are attached, started and marked before the first wait, so another Render that
    // comes in meanwhile finds these regions taken.
    std::vector<SharedTask<bool>> startups;
    for (const auto& bounds : regions) {
        const auto segment = CreateSegment(bounds, _scale, false);
        AttachSegment(segment, _segmentCache->Segments().size());
        startups.push_back(segment->Startup());
        _segmentCache->MarkSegment(bounds, true);
    }
    for (const auto& startup : startups)
        co_await startup;
    // The page may have been disposed while the tiles loaded.
    if (_isDisposed)
        co_return;
    TryRenderBackground();
}

// Draws the whole crop box at the minimum scale as the bottom tile. TryRenderBackground gets to
// the same end from tiles already drawn; whichever comes first sets the flag, and the other then
// does nothing.
SharedTask<> DocumentViewerPage::RenderBackground()
{
    const auto self = shared_from_this();
    if (_backgroundLoaded || !_segmentCache)
        co_return;
    // Set before the wait, so that a second call during loading adds no second background.
    _backgroundLoaded = true;
    const auto segment = CreateSegment(CropBounds(), _minScale, true);
    AttachSegment(segment, 0);
    co_await segment->Startup();
}

// Composes the background from bitmaps the tiles already have, which saves drawing the page once
// more. Each early return leaves the flag unset, so a later Render tries again.
void DocumentViewerPage::TryRenderBackground()
{
    if (_backgroundLoaded || !_segmentCache || _page->IsDisposed())
        return;
    const auto subs = _segmentCache->GetSubSegments();
    if (!subs)
        return;
    const Rectangle2D crop = CropBounds();
    // Whole pixels only: a crop width of 612.5 at a minimum scale of 0.5 gives 306.25, cut to 306.
    const double w = std::trunc(crop.Width() * _minScale);
    const double h = std::trunc(crop.Height() * _minScale);
    QImage target = Extensions::UIExtensions::CreateTarget(w, h, _resolution, true, _maximumBitmapSize);
    if (target.isNull())
        return;
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const auto& segment : *subs) {
            // A tile over x 300 to 600 and y 600 to 800 of a 600 by 800 crop box at the origin
            // goes, at scale 0.5, to (150, 0) with a size of 150 by 100.
            const Rectangle2D b = segment->Bounds();
            // Image rows run down from the crop box's top edge.
            const QRectF destination((b.MinX() - crop.MinX()) * _minScale, (crop.MaxY() - b.MaxY()) * _minScale,
                                     b.Width() * _minScale, b.Height() * _minScale);
            painter.drawImage(destination, segment->Bitmap());
        }
    }
    // White under opaque tiles: opaque, as every tile is, so nothing under it is drawn.
    target.reinterpretAsFormat(QImage::Format_RGB32);
    // The tile brings its picture with it, so Startup is not called.
    const auto background = CreateSegment(crop, _minScale, true, std::move(target));
    AttachSegment(background, 0);
    _backgroundLoaded = true;
}

// Makes way for the tiles of a new scale. Significant tiles stay, disabled, so that the page is
// not blank while the new ones load; OnSegmentLoaded disposes them once they are covered. The
// background is good at any scale and is not touched. The cache must exist.
void DocumentViewerPage::DisableAllSegments()
{
    for (std::size_t i = _segmentCache->Segments().size(); i-- > FirstIndex();) {
        const auto& segment = _segmentCache->Segments()[i];
        if (segment->IsDisabled())
            continue;
        if (segment->IsSignificant())
            segment->Disable();
        else
            DisposeSegment(i);
    }
}

// Drops the disabled tiles of other scales. Scales are floating-point values, so they are compared
// with a tolerance; enabled tiles stay whatever their scale.
void DocumentViewerPage::DisposeObsoleteSegments(double scale)
{
    if (!_segmentCache)
        return;
    for (std::size_t i = _segmentCache->Segments().size(); i-- > FirstIndex();) {
        const auto& segment = _segmentCache->Segments()[i];
        if (segment->IsDisabled() && std::fabs(segment->Scale() - scale) > ScaleTolerance)
            DisposeSegment(i);
    }
}

// Disabled tiles in the chosen range go in any case, enabled ones only with includeTop.
void DocumentViewerPage::DisposeBitmaps(bool includeBackground, bool includeTop)
{
    if (!_segmentCache)
        return;
    const std::size_t first = includeBackground ? 0 : FirstIndex();
    for (std::size_t i = _segmentCache->Segments().size(); i-- > first;) {
        if (includeTop || _segmentCache->Segments()[i]->IsDisabled())
            DisposeSegment(i);
    }
    if (includeBackground)
        _backgroundLoaded = false;
    // With the enabled tiles gone their regions must count as empty, or Render would not fill them
    // again.
    if (includeTop)
        _segmentCache->MarkAllSegments(false);
}

// Unlike ResetSegments, this leaves the background tile and the region marks alone. The cache must
// exist, so Dispose calls it before letting the cache go.
void DocumentViewerPage::DisposeAllSegments()
{
    for (std::size_t i = _segmentCache->Segments().size(); i-- > FirstIndex();)
        DisposeSegment(i);
}

// Throws away all tiles, the background included, and clears the marks, so that the next Render
// starts from nothing. It starts no Render itself.
void DocumentViewerPage::ResetSegments()
{
    if (!_segmentCache)
        return;
    for (std::size_t i = _segmentCache->Segments().size(); i-- > 0;)
        DisposeSegment(i);
    _backgroundLoaded = false;
    _segmentCache->MarkAllSegments(false);
}

// Index 0 is the background only while _backgroundLoaded is set; without that test an ordinary
// tile could be disposed here.
void DocumentViewerPage::ClearBackground()
{
    if (_backgroundLoaded && _segmentCache && !_segmentCache->Segments().empty())
        DisposeSegment(0);
    // This colour shows wherever no tile lies, so it follows the inversion: black under inverted
    // tiles, white otherwise.
    if (auto* solid = static_cast<SolidItem*>(_backgroundItem.data()))
        solid->SetColor(_invertColor ? Qt::black : Qt::white);
    _backgroundLoaded = false;
}

// Gives an invalid colour when there is no background item.
QColor DocumentViewerPage::BackgroundColor() const
{
    if (auto* solid = static_cast<SolidItem*>(_backgroundItem.data()))
        return solid->Color();
    return {};
}

void DocumentViewerPage::SetIncludeAnnotations(bool value)
{
    if (value == _includeAnnotations)
        return;
    _includeAnnotations = value;
    // A tile gets this flag when it is created, so tiles made with the old value cannot be kept.
    ResetSegments();
}

void DocumentViewerPage::SetHighlightForms(bool value)
{
    if (value == _highlightForms)
        return;
    _highlightForms = value;
    // As with annotations, the flag is fixed in each tile, and a change costs all of them.
    ResetSegments();
}

void DocumentViewerPage::SetInvertColor(bool value)
{
    if (value == _invertColor)
        return;
    _invertColor = value;
    // The ink canvas is not a tile, so dropping the tiles does not reach it; its manager is told
    // separately.
    if (_inkManager)
        _inkManager->SetInvertColors(value);
    // Reads _invertColor, so it has to come after the assignment.
    ClearBackground();
    ResetSegments();
}

// Skips the next Add of this annotation, and only that one: OnAnnotationsChangedAsync takes the id
// out when it meets it. The ids form a set, so ignoring one twice before its Add still skips a
// single Add.
void DocumentViewerPage::IgnoreAnnotation(const QString& id)
{
    _ignoredUpdates.insert(id);
}

// Takes back an IgnoreAnnotation whose Add has not come; an id that is not there changes nothing.
void DocumentViewerPage::UnignoreAnnotation(const QString& id)
{
    _ignoredUpdates.remove(id);
}

// Redraws the tiles that touch the bounds, the background included, and does not wait for them.
void DocumentViewerPage::RefreshRegion(const Rectangle2D& bounds)
{
    if (!_segmentCache)
        return;
    // A copy: an update may change the list.
    const auto segments = _segmentCache->Segments();
    for (const auto& segment : segments) {
        if (segment && !segment->IsDisposed() && segment->Bounds().IntersectsWith(bounds))
            Types::Async::FireAndForget(segment->Update(), QStringLiteral("Unable to refresh a tile"));
    }
}

// Redraws the tiles a change concerns, waits for them, then tells the host if links were among the
// elements. The arguments come by value because the coroutine can outlive the event call that
// brought them. It must run on the UI thread, as the subscription in Build arranges.
SharedTask<> DocumentViewerPage::OnAnnotationsChangedAsync(Document::Elements::ElementChangeArgs e)
{
    const auto self = shared_from_this();
    if (!_segmentCache)
        co_return;
    using Action = Document::Enumerations::PageElementAction;
    std::vector<SharedTask<>> tasks;
    const auto& segments = _segmentCache->Segments();
    const auto touches = [](const QList<std::shared_ptr<Document::Elements::IDocumentElement>>& elements,
                            const Rectangle2D& bounds) {
        return std::any_of(elements.begin(), elements.end(),
                           [&](const auto& element) { return element && element->Bounds().IntersectsWith(bounds); });
    };
    switch (e.Action()) {
    case Action::Add: {
        QList<std::shared_ptr<Document::Elements::IDocumentElement>> kept;
        for (const auto& element : e.Elements()) {
            const auto annotation = std::dynamic_pointer_cast<Document::Annotations::IDocumentAnnotation>(element);
            // The removal succeeds only for an id that was there, so it tests the request and uses
            // it up in one step. Other elements of the same event are still kept.
            if (annotation && _ignoredUpdates.remove(annotation->Id()))
                continue;
            kept.append(element);
        }
        if (!kept.isEmpty()) {
            for (const auto& segment : segments) {
                if (touches(kept, segment->Bounds()))
                    tasks.push_back(segment->Update());
            }
        }
        break;
    }
    case Action::Remove: {
        for (const auto& segment : segments) {
            // The event's region is tested as well, so a tile outside the elements' own bounds but
            // inside the region is redrawn too.
            if (touches(e.Elements(), segment->Bounds()) || segment->Bounds().IntersectsWith(e.Region()))
                tasks.push_back(segment->Update());
        }
        // Elements cut and then removed can no longer be pasted. The same
        // annotation may reach here through another object: its id tells.
        const auto cut = _host ? _host->CutElements() : IDocumentViewerPageHost::ElementList();
        const auto isCut = [&](const std::shared_ptr<Document::Elements::IDocumentElement>& element) {
            if (!element)
                return false;
            const auto annotation = std::dynamic_pointer_cast<Document::Annotations::IDocumentAnnotation>(element);
            // The same object matches at once. Otherwise the ids decide, and an empty id matches
            // nothing, or two annotations without one would pass for the same.
            return std::any_of(cut.begin(), cut.end(), [&](const auto& other) {
                if (other == element)
                    return true;
                const auto cutAnnotation = std::dynamic_pointer_cast<Document::Annotations::IDocumentAnnotation>(other);
                return annotation && cutAnnotation && !annotation->Id().isEmpty()
                       && annotation->Id() == cutAnnotation->Id();
            });
        };
        // Without a host the list is empty, so _host cannot be null where it is used here.
        if (!cut.isEmpty() && std::any_of(e.Elements().begin(), e.Elements().end(), isCut))
            _host->ClearClipboard();
        break;
    }
    case Action::Update:
        // All tiles are redrawn: the elements' present bounds would not lead to a tile that still
        // shows one in its former place.
        for (const auto& segment : segments)
            tasks.push_back(segment->Update());
        break;
    // No tile is redrawn here, but the check for links below still takes place.
    case Action::Flatten:
        break;
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Action"), static_cast<int>(e.Action()),
                                                       QStringLiteral("Unknown page element action"));
    }
    for (const auto& task : tasks)
        co_await task;
    // Tested again, since the page can be disposed during the waits.
    if (_isDisposed || !_host)
        co_return;
    const bool hasLink = std::any_of(e.Elements().begin(), e.Elements().end(), [](const auto& element) {
        return std::dynamic_pointer_cast<Document::Annotations::IDocumentLink>(element) != nullptr;
    });
    if (hasLink)
        _host->LinksChanged();
}

// Calls back once each ordinary tile that touches the bounds has rendered. It starts no redraw
// itself, it only listens. With three such tiles the callback comes with the last of their first
// renders; with none it comes at once. Only one wait is kept at a time.
void DocumentViewerPage::BoundsInvalidated(const Rectangle2D& bounds, std::function<void()> invalidateCompleted)
{
    if (!_segmentCache)
        return;
    // A wait that is replaced ends now: its caller must not wait for ever.
    for (const auto& segment : _segmentsInvalidated) {
        if (auto* hooks = Hooks(segment.get()))
            hooks->invalidated.Disconnect();
    }
    _segmentsInvalidated.clear();
    // The exchange empties the field before the call, so the old callback cannot run a second
    // time, even if it leads back here.
    if (auto previous = std::exchange(_invalidateCompletedAction, nullptr))
        previous();
    for (const auto& segment : _segmentCache->Segments()) {
        if (!segment->IsBackground() && segment->Bounds().IntersectsWith(bounds))
            _segmentsInvalidated.push_back(segment);
    }
    if (_segmentsInvalidated.empty()) {
        if (invalidateCompleted)
            invalidateCompleted();
        return;
    }
    _invalidateCompletedAction = std::move(invalidateCompleted);
    const std::weak_ptr<DocumentViewerPage> weak = weak_from_this();
    // The wait has a hook of its own beside the permanent one, so ending it does not cut off the
    // page's own Rendered event.
    for (const auto& segment : _segmentsInvalidated) {
        if (auto* hooks = Hooks(segment.get()))
            hooks->invalidated = segment->Rendered.Subscribe([weak](const auto& sender) {
                if (auto self = weak.lock())
                    self->OnInvalidatedRendered(sender);
            });
    }
}

// Takes one tile off the wait. Both a tile's Rendered event and DisposeSegment lead here, so a
// tile that is not in the list is passed over.
void DocumentViewerPage::OnInvalidatedRendered(const std::shared_ptr<IDocumentViewerPageSegment>& segment)
{
    if (!segment) {
        Logger::AsError(QStringLiteral("Rendering null segment")).WithProperty(QStringLiteral("IsDisposed"), _isDisposed).Write();
        return;
    }
    // One render per tile is enough for the wait, so the hook goes with the first.
    if (auto* hooks = Hooks(segment.get()))
        hooks->invalidated.Disconnect();
    const auto it = std::find(_segmentsInvalidated.begin(), _segmentsInvalidated.end(), segment);
    if (it == _segmentsInvalidated.end())
        return;
    _segmentsInvalidated.erase(it);
    // The last tile ends the wait. The field is emptied first, so the callback may start a new
    // wait that this call will not overwrite.
    if (_segmentsInvalidated.empty()) {
        if (auto action = std::exchange(_invalidateCompletedAction, nullptr))
            action();
    }
}

// Layers and overlay items.

QQuickItem* DocumentViewerPage::ScrollViewer() const
{
    // Climbs to the nearest Flickable or an item derived from it, and gives null while the page is
    // in none. It searches on each call because the container can get another parent.
    for (QQuickItem* item = _container ? _container->parentItem() : nullptr; item; item = item->parentItem()) {
        if (item->inherits("QQuickFlickable"))
            return item;
    }
    return nullptr;
}

// Gives the layer to the present tiles and keeps it listed for AttachSegment to give to later
// ones. Committed and Cleared both lead to Detach, so a layer that ends takes itself off the page.
// Active layers go into _layers and hold scrolling back; the others go into _overlays.
void DocumentViewerPage::Attach(const std::shared_ptr<IDocumentViewerLayer>& layer, bool isActive)
{
    Diagnostics::Guard::IsNotNull(layer, "layer");
    if (_segmentCache) {
        for (const auto& segment : _segmentCache->Segments())
            segment->AttachLayer(layer);
    }
    const std::weak_ptr<DocumentViewerPage> weak = weak_from_this();
    LayerHooks hooks{layer, {}, {}, {}};
    hooks.committed = layer->Committed.Subscribe([weak](const auto& sender) {
        if (auto self = weak.lock())
            self->Detach(sender);
    });
    hooks.cleared = layer->Cleared.Subscribe([weak](const auto& sender) {
        if (auto self = weak.lock())
            self->Detach(sender);
    });
    hooks.boundsChanged = layer->BoundsChanged.Subscribe([weak](const auto& sender, const auto& e) {
        if (auto self = weak.lock())
            self->OnLayerBoundsChanged(sender, e.OldValue(), e.NewValue());
    });
    if (!isActive) {
        _overlays.push_back(std::move(hooks));
        return;
    }
    _layers.push_back(std::move(hooks));
    // Only the first active layer switches the viewer off; later ones find it done.
    if (_layers.size() == 1) {
        // Nothing scrolls or zooms under the pen while something draws.
        if (QQuickItem* viewer = ScrollViewer()) {
            viewer->setProperty("interactive", false);
            // Tested first, because setProperty would give a viewer without this property a new
            // dynamic one.
            if (viewer->property("zoomEnabled").isValid())
                viewer->setProperty("zoomEnabled", false);
        }
    }
}

// Reached from the layer's events as well as by direct calls, so a layer in neither list returns
// at once, and a second Detach does no harm.
void DocumentViewerPage::Detach(const std::shared_ptr<IDocumentViewerLayer>& layer)
{
    const auto matches = [&](const LayerHooks& hooks) { return hooks.layer == layer; };
    const bool wasActive = std::erase_if(_layers, matches) > 0;
    const bool wasPassive = std::erase_if(_overlays, matches) > 0;
    if (!wasActive && !wasPassive)
        return;
    if (_segmentCache) {
        for (const auto& segment : _segmentCache->Segments())
            segment->DetachLayer(layer);
    }
    // With two active layers the first to leave changes nothing and the second gives scrolling
    // back. A passive layer never took it away, hence the test of wasActive.
    if (_layers.empty() && wasActive) {
        if (QQuickItem* viewer = ScrollViewer()) {
            viewer->setProperty("interactive", true);
            // Zooming comes back unless the host has it locked; without a host there is no lock to
            // respect.
            if (viewer->property("zoomEnabled").isValid())
                viewer->setProperty("zoomEnabled", !(_host && _host->IsZoomLocked()));
        }
    }
}

// Moves the layer between tiles as its bounds change. When it goes from x 50 to 80 over to x 150
// to 180, a tile over 0 to 100 loses it and one over 100 to 200 gets it. The tile it left is
// redrawn, or its picture could still show the layer. A tile touched both before and after is left
// alone.
void DocumentViewerPage::OnLayerBoundsChanged(const std::shared_ptr<IDocumentViewerLayer>& layer,
                                              const Rectangle2D& oldValue, const Rectangle2D& newValue)
{
    if (!_segmentCache)
        return;
    const auto segments = _segmentCache->Segments();
    for (const auto& segment : segments) {
        const bool before = segment->Bounds().IntersectsWith(oldValue);
        const bool after = segment->Bounds().IntersectsWith(newValue);
        if (before && !after) {
            segment->DetachLayer(layer);
            segment->Invalidate();
        } else if (!before && after) {
            segment->AttachLayer(layer);
        }
    }
}

// Sets only the visual parent; the item's ownership does not change.
void DocumentViewerPage::Attach(QQuickItem* element)
{
    if (element && _overlay)
        element->setParentItem(_overlay);
}

// The overlay starts at the content's origin, so the offset is in page units.
void DocumentViewerPage::Attach(QQuickItem* element, Point2D offset)
{
    if (!element)
        return;
    element->setPosition({offset.X(), offset.Y()});
    Attach(element);
}

// An item that has been moved under another parent in the meantime is left there.
void DocumentViewerPage::Detach(QQuickItem* element)
{
    if (element && _overlay && element->parentItem() == _overlay)
        element->setParentItem(nullptr);
}

void DocumentViewerPage::SetOverlayMode(Document::Enumerations::PageOverlayMode mode)
{
    if (mode == _overlayMode)
        return;
    // The old grid leaves through its Cleared event, which Attach has tied to Detach. The field is
    // emptied before that event runs.
    if (auto grid = std::exchange(_gridLayer, nullptr))
        grid->Clear();
    _overlayMode = mode;
    const auto graphic = Document::DocumentExtensions::CreateGraphic(mode, CropBounds());
    // A mode that has no graphic leaves the page without a grid.
    if (!graphic)
        return;
    _gridLayer = std::make_shared<LegacyLayers::DocumentViewerGridLayer>(graphic);
    // Attached as passive, so that the grid does not stop scrolling, and before Apply, so that the
    // tiles hold the layer when it reports itself.
    Attach(_gridLayer, false);
    _gridLayer->Apply(Rectangle2D());
}

// Without a provider the page keeps no ink canvas, so UpdateInkCanvas fetches or returns one to
// match the new value.
void DocumentViewerPage::SetInkProvider(std::shared_ptr<Helpers::IInkProvider> provider)
{
    _inkProvider = std::move(provider);
    if (_inkManager && !_isDisposed)
        _inkManager->SetInkProvider(_inkProvider);
    UpdateInkCanvas();
}

// The page keeps one manager at a time and disposes the old one when it is replaced. Null just
// removes it, and setting the same manager again must not dispose it.
void DocumentViewerPage::SetInkManager(std::shared_ptr<DocumentViewerPageInkManager> manager)
{
    if (_isDisposed || manager == _inkManager)
        return;
    if (auto old = std::exchange(_inkManager, nullptr))
        old->Dispose();
    _inkManager = std::move(manager);
    if (!_inkManager)
        return;
    // The new manager is brought up to date with what the setters told the old one. The canvas is
    // null when there is none or when it is not a PageInkSurface.
    _inkManager->SetInvertColors(_invertColor);
    _inkManager->SetInkProvider(_inkProvider);
    _inkManager->SetInkCanvas(dynamic_cast<Helpers::PageInkSurface*>(_inkCanvas.data()));
}

// Takes the canvas off the manager, ends its input, drops the backdrop and the parent, and only
// then gives it back, so that the provider gets a canvas with no tie to this page. Without a
// canvas it does nothing.
void DocumentViewerPage::ReturnInkCanvas()
{
    QQuickItem* canvas = _inkCanvas;
    _inkCanvas = nullptr;
    if (!canvas)
        return;
    if (_inkManager)
        _inkManager->SetInkCanvas(nullptr);
    // It takes no pen until its next manager says so; a stroke on it ends.
    if (auto* surface = dynamic_cast<Helpers::PageInkSurface*>(canvas))
        surface->SetInputDeviceTypes(Helpers::InkInputDeviceTypes::None);
    // The backdrop paints this page's tiles and must not stay on a canvas that may go to another
    // page.
    if (auto* surface = dynamic_cast<Helpers::PageInkSurface*>(canvas))
        surface->SetBackdrop({});
    canvas->setParentItem(nullptr);
    _inkCanvasProvider->ReturnInkCanvas(canvas);
}

// Compares what the page needs with what it has: a canvas is needed only while the page is Visible
// and has an ink provider. It is called after either changes, and when need and state agree
// nothing happens.
void DocumentViewerPage::UpdateInkCanvas()
{
    if (_isDisposed)
        return;
    const bool required = _state == PageRenderMode::Visible && _inkProvider != nullptr;
    const bool present = _inkCanvas != nullptr;
    if (required == present)
        return;
    if (present) {
        ReturnInkCanvas();
        return;
    }
    const Rectangle2D b = _page->Bounds();
    // There may be none to give; the page then stays without one until a later call here asks
    // again.
    QQuickItem* canvas = _inkCanvasProvider->GetInkCanvas();
    if (!canvas)
        return;
    canvas->setSize({b.Width(), b.Height()});
    canvas->setObjectName(QStringLiteral("DocumentViewerPage%1_InkCanvas").arg(_page->PageNumber()));
    // Added after the overlay in the child order. Later tiles are stacked before the overlay, and
    // so before the canvas as well.
    canvas->setParentItem(_content);
    canvas->setPosition({b.MinX(), b.MinY()});
    _inkCanvas = canvas;
    // Its points are page units from the bounds' origin: the container
    // already maps page units to the screen.
    if (auto* surface = dynamic_cast<Helpers::PageInkSurface*>(canvas)) {
        surface->SetInputDeviceTypes(Helpers::InkInputDeviceTypes::None);
        surface->SetPageTransform({});
        // A highlighter on it shows multiplied with this page.
        const std::weak_ptr<const DocumentViewerPage> self = weak_from_this();
        // Both ends are held weakly, as the canvas belongs to the provider and can outlive the
        // page. The backdrop paints nothing once either is gone.
        QPointer<Helpers::PageInkSurface> guarded(surface);
        surface->SetBackdrop([self, guarded](QPainter& painter) {
            if (const auto page = self.lock(); page && guarded)
                page->PaintShown(painter, *guarded);
        });
        if (_inkManager)
            _inkManager->SetInkCanvas(surface);
    }
}

// Takes the page apart once, at the owner's call or from the destructor. The tiles go while cache
// and hooks are still there, the canvas goes back before its manager is disposed, and the cache is
// let go after that, so that later calls on tiles return early.
void DocumentViewerPage::Dispose()
{
    if (_isDisposed)
        return;
    if (_segmentCache) {
        // Down to index 0, so the background goes too. DisposeSegment also takes these tiles off a
        // pending BoundsInvalidated wait.
        for (std::size_t i = _segmentCache->Segments().size(); i-- > 0;)
            DisposeSegment(i);
        _backgroundLoaded = false;
        _segmentCache->MarkAllSegments(false);
    }
    ReturnInkCanvas();
    // Its strokes still queued reach the document before the page goes.
    if (auto manager = std::exchange(_inkManager, nullptr))
        manager->Dispose();
    DisposeAllSegments();
    _segmentCache.reset();
    // Pairs with the StartListening in SetState, since a page disposed while Visible has no later
    // state change to stop it.
    if (_state == PageRenderMode::Visible)
        Types::Async::FireAndForget(_page->StopListening(), QStringLiteral("Unable to stop listening to the page"));
    _annotationsChanged.Disconnect();
    _layers.clear();
    _overlays.clear();
    // A caller still waiting for renders is told now, as no tile is left to report one.
    if (auto action = std::exchange(_invalidateCompletedAction, nullptr))
        action();
    _segmentsInvalidated.clear();
    _isDisposed = true;
    // The destructor disposes without anyone left to tell.
    if (auto self = weak_from_this().lock())
        Disposed.Raise(self);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
