/*
 * Lets code ask for a layer manager without depending on how it is built. Each of the seven kinds
 * pairs a Create method with a setter for the function that builds it, so the setter has to run
 * first. The aliases fix what each builder receives and returns, and they match the parameters of
 * the Create methods.
 */
#pragma once

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <functional>
#include <memory>

class QQuickItem;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

namespace Managers {
// Declarations are enough because the managers appear here only inside shared_ptr, which may be
// passed around while its type is incomplete. Code that calls a manager's members needs that
// manager's own header.
class BitmapLayerOnDocumentViewerManager;
class BitmapLayerWithPageClippingOnDocumentViewerManager;
class ResizableBitmapLayerOnPageOverlayManager;
class BitmapLayerOnPageOverlayManager;
class VectorLayerOnPageOverlayManager;
class InvertLayerOnDocumentViewerManager;
class SelectionLayerManager;
} // namespace Managers

using PagePtr = std::shared_ptr<DocumentViewerPage>;

using CreateBitmapLayerOnDocumentViewerFunction =
    std::function<std::shared_ptr<Managers::BitmapLayerOnDocumentViewerManager>()>;
using CreateBitmapLayerWithPageClippingOnDocumentViewerFunction =
    std::function<std::shared_ptr<Managers::BitmapLayerWithPageClippingOnDocumentViewerManager>()>;
using CreateResizableBitmapLayerOnPageOverlayFunction =
    std::function<std::shared_ptr<Managers::ResizableBitmapLayerOnPageOverlayManager>()>;
using CreateBitmapLayerOnPageOverlayFunction = std::function<std::shared_ptr<Managers::BitmapLayerOnPageOverlayManager>(
    const PagePtr&, const Types::Geometry::Rectangle2D&, Types::Numerics::ProportionF, bool)>;
using CreateVectorLayerOnPageOverlayFunction =
    std::function<std::shared_ptr<Managers::VectorLayerOnPageOverlayManager>(const PagePtr&)>;
using CreateInvertLayerOnDocumentViewerFunction =
    std::function<std::shared_ptr<Managers::InvertLayerOnDocumentViewerManager>()>;
using CreateSelectionLayerFunction = std::function<std::shared_ptr<Managers::SelectionLayerManager>(
    QQuickItem*, const PagePtr&, const Types::Geometry::Rectangle2D&)>;

// How tools, the selection and the ink pipeline ask for a drawing layer.
// The viewer's orchestrator installs the creation functions; a Create
// before that fails (argument-null, "No Visual Layer Manager has been
// passed"). UI thread only.
class IVisualLayerManagerFactoryService
{
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~IVisualLayerManagerFactoryService() = default;

    // Takes no arguments, so whatever the new manager depends on has to be captured by the
    // installed function.
    virtual std::shared_ptr<Managers::BitmapLayerOnDocumentViewerManager> CreateBitmapLayerOnDocumentViewer() = 0;
    // The function is taken by value and called later, so anything it captures by reference or raw
    // pointer must stay valid for as long as a Create can still reach it.
    virtual void SetFactoryMethodForCreateBitmapLayerOnDocumentViewerManager(
        CreateBitmapLayerOnDocumentViewerFunction createLayerManager) = 0;
    virtual std::shared_ptr<Managers::BitmapLayerWithPageClippingOnDocumentViewerManager>
    CreateBitmapLayerWithPageClippingOnDocumentViewer() = 0;
    virtual void SetFactoryMethodForCreateBitmapLayerWithPageClippingOnDocumentViewerManager(
        CreateBitmapLayerWithPageClippingOnDocumentViewerFunction createLayerManager) = 0;
    // Unlike CreateBitmapLayerOnPageOverlay, this passes no page or bounds, so neither can be
    // known to the builder from the call itself.
    virtual std::shared_ptr<Managers::ResizableBitmapLayerOnPageOverlayManager>
    CreateResizableBitmapLayerOnPageOverlay() = 0;
    virtual void SetFactoryMethodForCreateResizableBitmapLayerOnPageOverlayManager(
        CreateResizableBitmapLayerOnPageOverlayFunction createLayerManager) = 0;
    // The parameters repeat those of CreateBitmapLayerOnPageOverlayFunction in the same order;
    // change both together, along with the implementations and the installed builders. The page
    // comes by reference, so code that keeps it must copy the shared_ptr.
    virtual std::shared_ptr<Managers::BitmapLayerOnPageOverlayManager>
    CreateBitmapLayerOnPageOverlay(const PagePtr& page, const Types::Geometry::Rectangle2D& bounds,
                                   Types::Numerics::ProportionF opacity, bool isHighlightMode) = 0;
    virtual void SetFactoryMethodForCreateBitmapLayerOnPageOverlayManager(
        CreateBitmapLayerOnPageOverlayFunction createLayerManager) = 0;
    // page may be null: the page of the current tool input.
    virtual std::shared_ptr<Managers::VectorLayerOnPageOverlayManager>
    CreateVectorLayerOnPageOverlay(const PagePtr& page) = 0;
    virtual void SetFactoryMethodForVectorLayerOnPageOverlayManager(
        CreateVectorLayerOnPageOverlayFunction createLayerManager) = 0;
    virtual std::shared_ptr<Managers::InvertLayerOnDocumentViewerManager> CreateInvertLayerOnDocumentViewer() = 0;
    virtual void SetFactoryMethodForInvertLayerOnDocumentViewerManager(
        CreateInvertLayerOnDocumentViewerFunction createLayerManager) = 0;
    // target is a raw pointer and carries no ownership, whereas page shares it; the caller answers
    // for target's lifetime.
    virtual std::shared_ptr<Managers::SelectionLayerManager>
    CreateSelectionLayer(QQuickItem* target, const PagePtr& page, const Types::Geometry::Rectangle2D& bounds) = 0;
    virtual void SetFactoryMethodForCreateSelectionLayer(CreateSelectionLayerFunction createLayerManager) = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
