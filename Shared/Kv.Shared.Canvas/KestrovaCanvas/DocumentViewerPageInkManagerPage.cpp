/*
 * Adapts one viewer page to the interface its ink manager works against, and builds the factory
 * that pairs the two. The page is held weakly and locked anew in each forwarded call, so a page
 * that has gone turns reads into neutral values and drawing into nothing. Finished strokes are
 * painted into a bitmap layer, merged and finished in one call, while shape previews go through a
 * separate overlay object that stays open until it is finished. CreateFactory checks the shared
 * services once and keeps them in the function it returns, which then makes an adapter and a
 * manager for each page.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManagerPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/VectorLayerOnPageOverlayManager.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>
#include <QQuickWindow>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

using Diagnostics::Logging::Logger;
using Types::Geometry::Rectangle2D;
using VisualLayerSystem::Managers::VectorLayerOnPageOverlayManager;

namespace {

// Passes smart-ink previews on to a vector layer. An empty _manager means the overlay is finished;
// from then on Update and Invalidate do nothing, though the page can still be read.
class ShapeOverlay final : public Helpers::IInkShapeOverlay
{
public:
    ShapeOverlay(std::shared_ptr<DocumentViewerPage> page, std::shared_ptr<VectorLayerOnPageOverlayManager> manager)
        : _page(std::move(page)), _manager(std::move(manager))
    {
    }
    // An overlay dropped without an explicit Finish still closes its layer here.
    ~ShapeOverlay() override { Finish(); }
    std::shared_ptr<Document::IPage> DocumentPage() const override { return _page->Page(); }
    double Scale() const override { return _page->Scale(); }
    void Update(const QList<ElementPtr>& elements, const Rectangle2D& bounds) override
    {
        if (_manager)
            _manager->Update(elements, bounds);
    }
    void Invalidate() override
    {
        if (_manager)
            if (auto* control = _manager->GetCanvasControl())
                control->update();
    }
    void Finish() override
    {
        // The pointer is emptied before the manager's Finish runs, so a second call, or the
        // destructor after an explicit Finish, finds null and does nothing.
        if (auto manager = std::exchange(_manager, nullptr))
            manager->Finish();
    }

private:
    // A strong reference, unlike the adapter's: DocumentPage and Scale dereference it unchecked,
    // and the page lives at least as long as the overlay.
    std::shared_ptr<DocumentViewerPage> _page;
    std::shared_ptr<VectorLayerOnPageOverlayManager> _manager;
};

} // namespace

DocumentViewerPageInkManagerPage::DocumentViewerPageInkManagerPage(
    std::shared_ptr<DocumentViewerPage> page, std::shared_ptr<VisualLayerSystem::IVisualLayerManagerFactoryService> layers)
    : _page(page), _layers(std::move(layers))
{
    // The weak member is initialised from a copy, not a move, so the parameter still tells here
    // whether a page was given.
    if (!page)
        throw Diagnostics::ArgumentNullException(QStringLiteral("page"));
    if (!_layers)
        throw Diagnostics::ArgumentNullException(QStringLiteral("layers"));
}

std::shared_ptr<Document::IPage> DocumentViewerPageInkManagerPage::DocumentPage() const
{
    const auto page = _page.lock();
    return page ? page->Page() : nullptr;
}

double DocumentViewerPageInkManagerPage::Scale() const
{
    const auto page = _page.lock();
    // With the page gone the scale is 1, so callers that multiply or divide by it still get finite
    // numbers.
    return page ? page->Scale() : 1.0;
}

double DocumentViewerPageInkManagerPage::RotationDegrees() const
{
    const auto page = DocumentPage();
    // The rotation's own numeric value is used as the angle, so this holds only while those values
    // are degrees.
    return page ? static_cast<double>(static_cast<int>(page->Rotation())) : 0.0;
}

Rectangle2D DocumentViewerPageInkManagerPage::Bounds() const
{
    const auto page = DocumentPage();
    return page ? page->Bounds() : Rectangle2D();
}

QObject* DocumentViewerPageInkManagerPage::Viewer() const
{
    const auto page = _page.lock();
    return page ? page->Container() : nullptr;
}

std::uint32_t DocumentViewerPageInkManagerPage::PageNumber() const
{
    const auto page = _page.lock();
    return page ? page->PageNumber() : 0;
}

QTransform DocumentViewerPageInkManagerPage::PageToTarget(const Rectangle2D& bounds, QSize pixels)
{
    const double w = static_cast<double>(bounds.Width());
    const double h = static_cast<double>(bounds.Height());
    // Written as a negated comparison so that NaN sides are turned away with zero and negative
    // ones. The result is then the identity transform, with no division by zero.
    if (!(w > 0) || !(h > 0) || pixels.isEmpty())
        return {};
    // Row 0 of the target is the bottom of the bounds: the layer's rows run
    // up the page, as the tiles read them.
    return QTransform::fromTranslate(-bounds.MinX(), -bounds.MinY()) *
           QTransform::fromScale(pixels.width() / w, pixels.height() / h);
}

void DocumentViewerPageInkManagerPage::MergeInk(const QPainterPath& pagePath, QColor color, double strokeWidth,
                                                bool isHighlightMode, const Rectangle2D& bounds)
{
    const auto page = _page.lock();
    if (!page)
        return;
    // The layer covers just the stroke's bounds, not the whole page, so its pixels have to be
    // mapped from page units by PageToTarget.
    auto layer = _layers->CreateBitmapLayerOnPageOverlay(page, bounds, Types::Numerics::ProportionF(1.0f),
                                                         isHighlightMode);
    if (!layer || !layer->GetCanvasRenderTarget())
        return;
    auto& target = *layer->GetCanvasRenderTarget();
    // Starts from full transparency, so that pixels the stroke does not touch add nothing when the
    // layer is merged.
    target.Image().fill(Qt::transparent);
    {
        QPainter painter(&target.Image());
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt applies the left factor of the transform first: move, then scale. For bounds from
        // (100, 200), 50 wide and 20 high, on 100 x 40 pixels, page point (110, 205) moves to (10,
        // 5) and lands on pixel (20, 10). The pen width is in page units too and grows by the same
        // factor of 2.
        painter.setTransform(PageToTarget(bounds, target.Image().size()));
        if (strokeWidth > 0) {
            painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(pagePath);
        } else {
            painter.fillPath(pagePath, color);
        }
    }
    // The inner block has ended the painter by now, so the strokes are complete in the image
    // before it is merged. Merging comes before Finish, which closes the layer.
    layer->Merge();
    layer->Finish();
}

void DocumentViewerPageInkManagerPage::BoundsInvalidated(const Rectangle2D& bounds,
                                                         std::function<void()> invalidateCompleted)
{
    if (const auto page = _page.lock())
        page->BoundsInvalidated(bounds, std::move(invalidateCompleted));
    else if (invalidateCompleted)
        invalidateCompleted();
}

void DocumentViewerPageInkManagerPage::InvalidateRegion(const Rectangle2D& bounds)
{
    // Drawn again from the document: ink merged for a record it lacks goes.
    if (const auto page = _page.lock())
        page->RefreshRegion(bounds);
}

void DocumentViewerPageInkManagerPage::IgnoreAnnotation(const QString& id)
{
    if (const auto page = _page.lock())
        page->IgnoreAnnotation(id);
}

void DocumentViewerPageInkManagerPage::UnignoreAnnotation(const QString& id)
{
    if (const auto page = _page.lock())
        page->UnignoreAnnotation(id);
}

std::shared_ptr<Helpers::IInkShapeOverlay> DocumentViewerPageInkManagerPage::CreateShapeOverlay(bool highlightMode)
{
    const auto page = _page.lock();
    if (!page)
        return nullptr;
    try {
        auto manager = _layers->CreateVectorLayerOnPageOverlay(page);
        if (!manager)
            return nullptr;
        manager->Configure(highlightMode, true);
        return std::make_shared<ShapeOverlay>(page, std::move(manager));
    } catch (...) {
        // A preview that cannot be created is logged and reported as null, the same result as for
        // a missing page or layer manager; the exception does not reach the ink code.
        Logger::Write(std::current_exception(), true, QStringLiteral("CreateShapeOverlay"));
        return nullptr;
    }
}

void DocumentViewerPageInkManagerPage::OnNextFrame(std::function<void()> callback)
{
    const auto page = _page.lock();
    QQuickItem* container = page ? page->Container() : nullptr;
    QQuickWindow* window = container ? container->window() : nullptr;
    if (!window) {
        // No window draws frames: the dry ends on the next turn of the loop.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(callback), Qt::QueuedConnection);
        return;
    }
    // The handle lives on the heap because the lambda needs it to disconnect itself, yet it is
    // assigned only after connect has returned. The window is the context object, so the callback
    // runs on the window's thread even when a render thread emits frameSwapped.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, callback] {
        QObject::disconnect(*connection);
        callback();
    });
    // Asks for a frame: an idle window draws none by itself, and the callback would wait for some
    // unrelated change.
    window->update();
}

PageInkManagerFactory DocumentViewerPageInkManagerPage::CreateFactory(WindowServices services)
{
    if (!services.State)
        throw Diagnostics::ArgumentNullException(QStringLiteral("state"));
    if (!services.Transformer)
        throw Diagnostics::ArgumentNullException(QStringLiteral("transformer"));
    if (!services.SnappingService)
        throw Diagnostics::ArgumentNullException(QStringLiteral("snappingService"));
    if (!services.ThreadDispatcher)
        throw Diagnostics::ArgumentNullException(QStringLiteral("threadDispatcher"));
    if (!services.Layers)
        throw Diagnostics::ArgumentNullException(QStringLiteral("layers"));
    // The function keeps its own copy of the services, so they live as long as the factory does.
    // The data editor and the page differ from call to call and are passed in.
    return [services](std::shared_ptr<Model::Data::ContextDoc::IDataEditor> dataEditor,
                      std::shared_ptr<DocumentViewerPage> page) {
        auto inkPage = std::make_shared<DocumentViewerPageInkManagerPage>(std::move(page), services.Layers);
        return std::make_shared<DocumentViewerPageInkManager>(services.State, services.GroupSettings,
                                                              services.Transformer, services.SnappingService,
                                                              services.ThreadDispatcher, std::move(dataEditor),
                                                              std::move(inkPage));
    };
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
