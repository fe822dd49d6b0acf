/*
 * Stores creation functions for the canvas layer managers and calls them on request. A setter
 * passes its function through Store, which refuses an empty one, and the matching Create call
 * checks the field before running it. Control thus goes from the caller through this service into
 * the code that installed the function, and the manager that comes back is handed on unchanged.
 * The stored functions are the only state, so a setter has to run before its Create call, or that
 * call throws ArgumentNullException.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerManagerFactoryService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

using Diagnostics::ArgumentNullException;

namespace {

// One text serves all layer kinds, so the message alone does not tell which function was missing;
// the Create call that threw does.
const char* const NoManager = "No Visual Layer Manager has been passed";

template <typename Function>
void Store(Function& field, Function value)
{
    // The check comes before the assignment, so a refused value leaves the function installed
    // earlier in place, and a filled field cannot become empty again.
    if (!value)
        throw ArgumentNullException(QStringLiteral("createLayerManager"));
    field = std::move(value);
}

// Run before a stored function is called, so that asking for a layer too early ends in an
// ArgumentNullException and not in a call through an empty function.
template <typename Function>
void RequireInstalled(const Function& function)
{
    if (!function)
        throw ArgumentNullException(QString::fromLatin1(NoManager));
}

} // namespace

// Fits the kinds whose creation takes no arguments. The return type follows the function's own, so
// one template serves four manager types; the three kinds with arguments make the same check and
// then call the field directly.
template <typename Function>
auto VisualLayerManagerFactoryService::InvokeFactoryMethod(const Function& function) -> decltype(function())
{
    RequireInstalled(function);
    return function();
}

std::shared_ptr<Managers::BitmapLayerOnDocumentViewerManager>
VisualLayerManagerFactoryService::CreateBitmapLayerOnDocumentViewer()
{
    return InvokeFactoryMethod(_createBitmapLayerOnDocumentViewerManager);
}

void VisualLayerManagerFactoryService::SetFactoryMethodForCreateBitmapLayerOnDocumentViewerManager(
    CreateBitmapLayerOnDocumentViewerFunction createLayerManager)
{
    Store(_createBitmapLayerOnDocumentViewerManager, std::move(createLayerManager));
}

std::shared_ptr<Managers::BitmapLayerWithPageClippingOnDocumentViewerManager>
VisualLayerManagerFactoryService::CreateBitmapLayerWithPageClippingOnDocumentViewer()
{
    return InvokeFactoryMethod(_createBitmapLayerWithPageClippingOnDocumentViewerManager);
}

void VisualLayerManagerFactoryService::SetFactoryMethodForCreateBitmapLayerWithPageClippingOnDocumentViewerManager(
    CreateBitmapLayerWithPageClippingOnDocumentViewerFunction createLayerManager)
{
    Store(_createBitmapLayerWithPageClippingOnDocumentViewerManager, std::move(createLayerManager));
}

std::shared_ptr<Managers::ResizableBitmapLayerOnPageOverlayManager>
VisualLayerManagerFactoryService::CreateResizableBitmapLayerOnPageOverlay()
{
    return InvokeFactoryMethod(_createResizableBitmapLayerOnPageOverlayManager);
}

void VisualLayerManagerFactoryService::SetFactoryMethodForCreateResizableBitmapLayerOnPageOverlayManager(
    CreateResizableBitmapLayerOnPageOverlayFunction createLayerManager)
{
    Store(_createResizableBitmapLayerOnPageOverlayManager, std::move(createLayerManager));
}

std::shared_ptr<Managers::BitmapLayerOnPageOverlayManager> VisualLayerManagerFactoryService::CreateBitmapLayerOnPageOverlay(
    const PagePtr& page, const Types::Geometry::Rectangle2D& bounds, Types::Numerics::ProportionF opacity,
    bool isHighlightMode)
{
    RequireInstalled(_createBitmapLayerOnPageOverlayManager);
    return _createBitmapLayerOnPageOverlayManager(page, bounds, opacity, isHighlightMode);
}

void VisualLayerManagerFactoryService::SetFactoryMethodForCreateBitmapLayerOnPageOverlayManager(
    CreateBitmapLayerOnPageOverlayFunction createLayerManager)
{
    Store(_createBitmapLayerOnPageOverlayManager, std::move(createLayerManager));
}

std::shared_ptr<Managers::VectorLayerOnPageOverlayManager>
VisualLayerManagerFactoryService::CreateVectorLayerOnPageOverlay(const PagePtr& page)
{
    // A null page is not refused here; it reaches the installed function as it is.
    RequireInstalled(_createVectorLayerOnPageOverlayManager);
    return _createVectorLayerOnPageOverlayManager(page);
}

void VisualLayerManagerFactoryService::SetFactoryMethodForVectorLayerOnPageOverlayManager(
    CreateVectorLayerOnPageOverlayFunction createLayerManager)
{
    Store(_createVectorLayerOnPageOverlayManager, std::move(createLayerManager));
}

std::shared_ptr<Managers::InvertLayerOnDocumentViewerManager>
VisualLayerManagerFactoryService::CreateInvertLayerOnDocumentViewer()
{
    return InvokeFactoryMethod(_createInvertLayerOnDocumentViewerManager);
}

void VisualLayerManagerFactoryService::SetFactoryMethodForInvertLayerOnDocumentViewerManager(
    CreateInvertLayerOnDocumentViewerFunction createLayerManager)
{
    Store(_createInvertLayerOnDocumentViewerManager, std::move(createLayerManager));
}

std::shared_ptr<Managers::SelectionLayerManager>
VisualLayerManagerFactoryService::CreateSelectionLayer(QQuickItem* target, const PagePtr& page,
                                                       const Types::Geometry::Rectangle2D& bounds)
{
    // Only the function itself is checked. The target, page and bounds go on as given, so what
    // they must satisfy is up to the installed function.
    RequireInstalled(_createSelectionLayer);
    return _createSelectionLayer(target, page, bounds);
}

void VisualLayerManagerFactoryService::SetFactoryMethodForCreateSelectionLayer(
    CreateSelectionLayerFunction createLayerManager)
{
    Store(_createSelectionLayer, std::move(createLayerManager));
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
