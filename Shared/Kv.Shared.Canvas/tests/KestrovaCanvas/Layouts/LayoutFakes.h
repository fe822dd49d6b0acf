#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"
#include "Kv.Shared.Canvas/Services/VisualDebugging/IdentityVisualDebuggingToolService.h"

#include <QPainter>
#include <QQuickPaintedItem>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {

using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;

// A coroutine that finishes without awaiting anything; it gives the fake's render methods a task
// to return with no work behind it.
inline Types::Async::SharedTask<> CompletedRender()
{
    co_return;
}

// A white sheet, so that a grab shows where pages lie.
class FilledItem final : public QQuickPaintedItem
{
public:
    void paint(QPainter* painter) override { painter->fillRect(boundingRect(), Qt::white); }
};

// A page of a given size at rotation 0 that records what the layout asks of
// it. Its state follows the ranges it is given, nearest first.
class FakeLayoutPage final : public IDocumentViewerPage
{
public:
    // A new page lies at the origin and is out of range until the layout positions it and updates
    // its view.
    FakeLayoutPage(std::uint32_t number, double width, double height)
        : _number(number), _width(width), _height(height), _container(std::make_unique<FilledItem>())
    {
    }

    std::uint32_t PageNumber() const override { return _number; }
    std::shared_ptr<Document::IPage> Page() const override { return DocumentPage; }
    Matrix2D ScreenMatrix() const override { return Screen; }
    // Only a translation: the fake has no rotation, and zoom is passed to UpdateView separately.
    Matrix2D LayoutMatrix() const override { return Matrix2D::CreateTranslation(_x, _y); }
    // Corners in layout space with y pointing down: bottom left, bottom right, top right, top
    // left. The order starts where the origin of an upright page lies, at its bottom left.
    Polygon2D PagePolygon() const override
    {
        return {Point2D(_x, _y + _height), Point2D(_x + _width, _y + _height), Point2D(_x + _width, _y),
                Point2D(_x, _y)};
    }
    Rectangle2D CropBounds() const override { return Rectangle2D(0, 0, _width, _height); }
    Rectangle2D ScreenBounds() const override { return Rectangle2D(_x, _y, _x + _width, _y + _height); }
    Rectangle2D VisiblePage() const override { return _visible; }
    PageRenderMode State() const override { return _state; }
    QQuickItem* Container() const override { return _container.get(); }

    // Stores the unscaled layout position. The angle is dropped, so width and height are never
    // swapped for a turned page.
    void UpdatePosition(double offsetX, double offsetY, Types::Numerics::Angle) override
    {
        _x = offsetX;
        _y = offsetY;
    }
    // Moves the real item to the last stored position, so UpdatePosition has to come first for the
    // item to follow.
    void UpdateContainer() override
    {
        _container->setPosition(QPointF(_x, _y));
        _container->setSize(QSizeF(_width, _height));
        ++ContainerUpdates;
    }
    // Compares the page's scaled bounds with the viewport first and the wider ranges after. The
    // visible part is converted back to unscaled units relative to the page. For a 612 x 792 page
    // at y = 797, scale 0.5 and a viewport of 0..400 both ways, the page spans 398.5..794.5, so
    // 398.5..400 is visible. Dividing by 0.5 gives 797..800, and the shift by -797 leaves 0..3.
    void UpdateView(const Rectangle2D& viewport, const Rectangle2D& fieldRange, const Rectangle2D& virtualRange,
                    double scale, bool) override
    {
        const Rectangle2D scaled(_x * scale, _y * scale, (_x + _width) * scale, (_y + _height) * scale);
        const auto visible = Overlap(scaled, viewport);
        if (visible) {
            _state = PageRenderMode::Visible;
            _visible = Rectangle2D(visible->MinX() / scale, visible->MinY() / scale, visible->MaxX() / scale,
                                   visible->MaxY() / scale)
                           .Translate(-_x, -_y);
        } else {
            // Cleared so that a page scrolled away does not keep reporting its former visible
            // part.
            _visible = Rectangle2D(0, 0, 0, 0);
            // The field range is tested before the virtual range, so a page touching both gets the
            // nearer state, InRange.
            _state = Overlap(scaled, fieldRange)     ? PageRenderMode::InRange
                     : Overlap(scaled, virtualRange) ? PageRenderMode::Virtualized
                                                     : PageRenderMode::OutOfRange;
        }
        ++ViewUpdates;
    }
    Types::Async::SharedTask<> Render(Rectangle2D region, bool isVisible) override
    {
        // Render is not a coroutine itself, so the exception leaves the call directly instead of
        // being stored in the task, and the region is not recorded.
        if (ThrowOnRender)
            throw std::runtime_error("render failed");
        (isVisible ? VisibleRenders : RangeRenders).push_back(region);
        return CompletedRender();
    }
    Types::Async::SharedTask<> RenderBackground() override
    {
        ++BackgroundRenders;
        return CompletedRender();
    }
    void DisposeObsoleteSegments(double) override { ++ObsoleteDisposals; }
    void DisposeBitmaps(bool includeBackground, bool) override
    {
        // The flag decides the counter: calls that keep the background count as TopDisposals,
        // calls that drop it too as FullDisposals. One call never raises both.
        ++(includeBackground ? FullDisposals : TopDisposals);
    }
    Matrix2D Place(QQuickItem*, const Rectangle2D&, const Matrix2D&, double, bool) override { return {}; }
    void Unplace(QQuickItem*) override {}

    // Sets the state and visible part directly, for the tables.
    void Show(PageRenderMode state, Rectangle2D visible)
    {
        // Holds only until the next UpdateView, which overwrites both values.
        _state = state;
        _visible = visible;
    }

    // Page space to the page's own screen space; the identity by default.
    Matrix2D Screen = Matrix2D::Identity();
    // The document page behind it, for its text; none by default.
    std::shared_ptr<Document::IPage> DocumentPage;
    bool ThrowOnRender = false;
    int ContainerUpdates = 0;
    int ViewUpdates = 0;
    int BackgroundRenders = 0;
    int ObsoleteDisposals = 0;
    int FullDisposals = 0;
    int TopDisposals = 0;
    // Requested regions in call order, split by the isVisible flag from the ones in RangeRenders.
    std::vector<Rectangle2D> VisibleRenders;
    std::vector<Rectangle2D> RangeRenders;

private:
    // Touching edges count as overlap.
    static std::optional<Rectangle2D> Overlap(const Rectangle2D& a, const Rectangle2D& b)
    {
        const double x1 = std::max(a.MinX(), b.MinX());
        const double y1 = std::max(a.MinY(), b.MinY());
        const double x2 = std::min(a.MaxX(), b.MaxX());
        const double y2 = std::min(a.MaxY(), b.MaxY());
        // Strict comparison, so a page ending at 100 and a viewport starting at 100 give a
        // rectangle of zero height instead of nothing. Such a page still becomes Visible.
        if (x1 > x2 || y1 > y2)
            return std::nullopt;
        return Rectangle2D(x1, y1, x2, y2);
    }

    std::uint32_t _number;
    double _width;
    double _height;
    double _x = 0;
    double _y = 0;
    PageRenderMode _state = PageRenderMode::OutOfRange;
    Rectangle2D _visible{0, 0, 0, 0};
    // The page owns its item. A layout that sets a parent item only places it in the scene, so the
    // item lives as long as the fake.
    std::unique_ptr<FilledItem> _container;
};

// Page numbers start at 1, so the page at index i has number i + 1. A count of zero gives an empty
// list.
inline std::vector<std::shared_ptr<FakeLayoutPage>> MakePages(int count, double width = 612, double height = 792)
{
    std::vector<std::shared_ptr<FakeLayoutPage>> pages;
    for (int i = 0; i < count; ++i)
        pages.push_back(std::make_shared<FakeLayoutPage>(static_cast<std::uint32_t>(i + 1), width, height));
    return pages;
}

// Copies the pointers, not the pages: the layout works on the same objects that the test goes on
// to inspect.
inline DocumentViewerPages AsPages(const std::vector<std::shared_ptr<FakeLayoutPage>>& pages)
{
    return {pages.begin(), pages.end()};
}

inline std::shared_ptr<Services::VisualDebugging::IVisualDebuggingToolService> Vdt()
{
    return std::make_shared<Services::VisualDebugging::IdentityVisualDebuggingToolService>();
}

inline std::shared_ptr<Services::ToolInteraction::IToolInteractionService> Ti()
{
    return std::make_shared<Services::ToolInteraction::ToolInteractionService>();
}

// The viewer's settings as the layouts read them; page transitions animate
// unless a test says otherwise.
class LayoutViewerSettings final : public IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    DoubleTapAction GetDoubleTapAction() const override { return DoubleTapAction::Zoom; }
    bool UseLegacyInk() const override { return false; }
    // Stored nowhere; the widths and heights a caller sets cannot be read back from here.
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
    bool AnimatePageTransitions() const override { return Animate; }
    // Raises the event even when the value stays the same. The value is stored first, so a handler
    // reading the setting sees the new one.
    void SetAnimatePageTransitions(bool value)
    {
        Animate = value;
        AnimatePageTransitionsChanged.Raise();
    }

    bool Animate = true;
};

inline std::shared_ptr<LayoutViewerSettings> TransitionSettings(bool animate = true)
{
    auto settings = std::make_shared<LayoutViewerSettings>();
    // Written directly, without the event, since nothing can have subscribed to an object just
    // created.
    settings->Animate = animate;
    return settings;
}

inline std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> PointerState()
{
    return std::make_shared<Model::UI::Pointer::CanvasPointerState>();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
