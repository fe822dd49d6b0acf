// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ITextInputUIContainer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerWithPageClippingOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/InvertLayerOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/ResizableBitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/SelectionLayerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/VectorLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <cstdint>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

using Diagnostics::ArgumentNullException;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using namespace Managers;

namespace {

// A creation bound to an orchestrator that went away with its viewer.
[[noreturn]] void ThrowGone()
{
    throw Diagnostics::InvalidOperationException(QStringLiteral("The viewer of this layer system is gone."));
}

} // namespace

// Hands the object out already under shared ownership. SetCurrentState needs that for
// weak_from_this, and the creation methods for shared_from_this, which throws on an object no
// shared_ptr owns.
std::shared_ptr<VisualLayerOrchestrator>
VisualLayerOrchestrator::Create(std::shared_ptr<Model::ICanvasModelFeatureFlags> featureFlags,
                                std::shared_ptr<Model::ITextInputUIContainer> textInputUiContainer)
{
    return std::shared_ptr<VisualLayerOrchestrator>(
        new VisualLayerOrchestrator(std::move(featureFlags), std::move(textInputUiContainer)));
}

VisualLayerOrchestrator::VisualLayerOrchestrator(std::shared_ptr<Model::ICanvasModelFeatureFlags> featureFlags,
                                                 std::shared_ptr<Model::ITextInputUIContainer> textInputUiContainer)
    : _featureFlags(std::move(featureFlags)), _textInputUiContainer(std::move(textInputUiContainer))
{
    // The members are tested, not the parameters, because the parameters have already been moved
    // from in the initializer list.
    if (!_featureFlags)
        throw ArgumentNullException(QStringLiteral("featureFlags"));
    if (!_textInputUiContainer)
        throw ArgumentNullException(QStringLiteral("textInputUiContainer"));
}

VisualLayerOrchestrator::~VisualLayerOrchestrator() = default;

// Binds this orchestrator to one viewer and installs its creation methods in the factory. A later
// call replaces both the stored state and the installed functions, while managers that are already
// registered stay registered.
void VisualLayerOrchestrator::SetCurrentState(const std::shared_ptr<IVisualLayerManagerFactoryService>& layerManagerFactory,
                                              std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                                              QQuickItem* viewer, QQuickItem* dvGrid,
                                              std::shared_ptr<IDocumentViewerLayout> docLayout)
{
    // All five arguments are checked before the first member is assigned, so a null argument
    // throws with the earlier state and the factory's functions untouched.
    if (!layerManagerFactory)
        throw ArgumentNullException(QStringLiteral("layerManagerFactory"));
    if (!tiService)
        throw ArgumentNullException(QStringLiteral("tiService"));
    if (!viewer)
        throw ArgumentNullException(QStringLiteral("viewer"));
    if (!dvGrid)
        throw ArgumentNullException(QStringLiteral("dvGrid"));
    if (!docLayout)
        throw ArgumentNullException(QStringLiteral("docLayout"));

    _tiService = std::move(tiService);
    _viewer = viewer;
    _dvGrid = dvGrid;
    _docLayout = std::move(docLayout);

    // The factory may outlive the viewer, so its functions hold only a weak reference. A strong
    // one would keep this orchestrator alive for as long as the factory keeps the functions.
    const std::weak_ptr<VisualLayerOrchestrator> weak = weak_from_this();
    const auto bound = [weak] {
        // The locked pointer is returned to the calling lambda, where it lives until the creation
        // call has finished, so the orchestrator cannot be destroyed halfway through building a
        // layer.
        auto self = weak.lock();
        if (!self)
            ThrowGone();
        return self;
    };
    layerManagerFactory->SetFactoryMethodForCreateBitmapLayerOnDocumentViewerManager(
        [bound] { return bound()->CreateBitmapLayerOnDocumentViewerManager(); });
    layerManagerFactory->SetFactoryMethodForCreateBitmapLayerWithPageClippingOnDocumentViewerManager(
        [bound] { return bound()->CreateBitmapLayerWithPageClippingOnDocumentViewerManager(); });
    layerManagerFactory->SetFactoryMethodForCreateResizableBitmapLayerOnPageOverlayManager(
        [bound] { return bound()->CreateResizableBitmapLayerOnPageOverlayManager(); });
    layerManagerFactory->SetFactoryMethodForCreateBitmapLayerOnPageOverlayManager(
        [bound](const PagePtr& page, const Types::Geometry::Rectangle2D& bounds, Types::Numerics::ProportionF opacity,
                bool isHighlightMode) {
            return bound()->CreateBitmapLayerOnPageOverlayManager(page, bounds, opacity, isHighlightMode);
        });
    layerManagerFactory->SetFactoryMethodForVectorLayerOnPageOverlayManager(
        [bound](const PagePtr& page) { return bound()->CreateVectorLayerOnPageOverlayManager(page); });
    layerManagerFactory->SetFactoryMethodForInvertLayerOnDocumentViewerManager(
        [bound] { return bound()->CreateInvertLayerOnDocumentViewerManager(); });
    layerManagerFactory->SetFactoryMethodForCreateSelectionLayer(
        [bound](QQuickItem* target, const PagePtr& page, const Types::Geometry::Rectangle2D& bounds) {
            return bound()->CreateSelectionLayerManager(target, page, bounds);
        });
    // Set last, so an exception from one of the installations above does not mark the orchestrator
    // as initialised.
    _isInitialised = true;
}

// Registers the manager and hangs its root item under parent. The registration is a shared
// reference, so the manager lives at least until RemoveLayer drops it, even if the caller lets go
// of its own pointer. With a null root or parent the manager is still registered, but no item is
// placed.
void VisualLayerOrchestrator::Place(const std::shared_ptr<LayerManagerBase>& manager, QQuickItem* parent)
{
    _managers.insert(manager);
    if (QQuickItem* root = manager->RootElement(); root && parent)
        root->setParentItem(parent);
}

std::shared_ptr<BitmapLayerOnDocumentViewerManager> VisualLayerOrchestrator::CreateBitmapLayerOnDocumentViewerManager()
{
    auto manager = std::make_shared<BitmapLayerOnDocumentViewerManager>(_tiService, shared_from_this());
    // The layer is built before Place, which reads RootElement once; an item made afterwards would
    // stay without a parent. If building throws, nothing has been registered yet.
    manager->CreateBitmapLayer();
    Place(manager, _dvGrid);
    return manager;
}

std::shared_ptr<BitmapLayerWithPageClippingOnDocumentViewerManager>
VisualLayerOrchestrator::CreateBitmapLayerWithPageClippingOnDocumentViewerManager()
{
    auto manager = std::make_shared<BitmapLayerWithPageClippingOnDocumentViewerManager>(_tiService, shared_from_this());
    manager->CreateBitmapLayer();
    Place(manager, _dvGrid);
    return manager;
}

std::shared_ptr<ResizableBitmapLayerOnPageOverlayManager>
VisualLayerOrchestrator::CreateResizableBitmapLayerOnPageOverlayManager()
{
    auto manager = std::make_shared<ResizableBitmapLayerOnPageOverlayManager>(_tiService, shared_from_this());
    manager->CreateBitmapLayer();
    Place(manager, _dvGrid);
    return manager;
}

std::shared_ptr<BitmapLayerOnPageOverlayManager>
VisualLayerOrchestrator::CreateBitmapLayerOnPageOverlayManager(const PagePtr& page,
                                                               const Types::Geometry::Rectangle2D& bounds,
                                                               Types::Numerics::ProportionF opacity, bool isHighlightMode)
{
    auto manager = std::make_shared<BitmapLayerOnPageOverlayManager>(_tiService, shared_from_this());
    manager->CreateBitmapLayer(page, bounds, opacity, isHighlightMode);
    // The parent comes from the manager's target page and not from the page argument, so it
    // follows the page the layer was really made for. Without a target page, the manager is
    // registered but not shown under any parent.
    Place(manager, manager->TargetPage() ? manager->TargetPage()->Container() : nullptr);
    return manager;
}

std::shared_ptr<VectorLayerOnPageOverlayManager>
VisualLayerOrchestrator::CreateVectorLayerOnPageOverlayManager(const PagePtr& page)
{
    auto manager = std::make_shared<VectorLayerOnPageOverlayManager>(_tiService, shared_from_this());
    // page may be null, in which case this call picks the page of the current tool input.
    // TargetPage is therefore meaningful only after it.
    manager->CreateVectorLayer(page);
    Place(manager, manager->TargetPage() ? manager->TargetPage()->Container() : nullptr);
    return manager;
}

std::shared_ptr<InvertLayerOnDocumentViewerManager> VisualLayerOrchestrator::CreateInvertLayerOnDocumentViewerManager()
{
    auto manager = std::make_shared<InvertLayerOnDocumentViewerManager>(_tiService, shared_from_this());
    manager->CreateInvertLayer();
    // In Qt Quick, z orders an item only among its siblings. It is set before Place, so the
    // container already has its rank when the layer enters the grid.
    if (QQuickItem* container = manager->Container())
        container->setZ(InvertLayerZIndex);
    Place(manager, _dvGrid);
    return manager;
}

std::shared_ptr<SelectionLayerManager>
VisualLayerOrchestrator::CreateSelectionLayerManager(QQuickItem* target, const PagePtr& page,
                                                     const Types::Geometry::Rectangle2D& bounds)
{
    auto manager =
        std::make_shared<SelectionLayerManager>(_tiService, shared_from_this(), _featureFlags, _textInputUiContainer);
    manager->CreateSelectionLayer(target, page, bounds);
    // Unlike the other kinds, this layer goes under an item the caller chooses; with a null target
    // it is registered without a parent.
    Place(manager, target);
    return manager;
}

// Undoes Place: drops the registration, then takes the root item out of the visual tree. The
// caller must hold its own reference to the manager, because the erase may release the last one
// kept here and the object is still used below. A manager that is not registered skips the erase
// but can still have its item detached.
void VisualLayerOrchestrator::RemoveLayer(LayerManagerBase& layerManager)
{
    for (auto it = _managers.begin(); it != _managers.end(); ++it) {
        if (it->get() == &layerManager) {
            _managers.erase(it);
            // The erase invalidates the iterator, so the loop must end here; a manager is
            // registered at most once in any case, as Place runs once per creation.
            break;
        }
    }
    // Only the kinds placed here have an element of ours in the tree.
    const bool placedHere = dynamic_cast<BitmapLayerManagerBase*>(&layerManager)
                            || dynamic_cast<BitmapLayerOnPageOverlayManager*>(&layerManager)
                            || dynamic_cast<VectorLayerOnPageOverlayManager*>(&layerManager)
                            || dynamic_cast<InvertLayerOnDocumentViewerManager*>(&layerManager)
                            || dynamic_cast<SelectionLayerManager*>(&layerManager);
    if (!placedHere)
        return;
    // Clearing the visual parent removes the item from the scene but does not delete it.
    if (QQuickItem* root = layerManager.RootElement())
        root->setParentItem(nullptr);
}

Matrix2D VisualLayerOrchestrator::CreateMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(
    QQuickItem*, const DocumentViewerPage& page, Point2D dvsPageTopLeft) const
{
    // The rotation is used as degrees; a page viewer without a page counts as unrotated.
    const auto rotation = page.Page() ? static_cast<std::int16_t>(page.Page()->Rotation()) : std::int16_t{0};
    const auto turn = static_cast<std::int16_t>(360 - rotation);
    // The angle equals the page rotation less one full turn. For a rotation of 90, turn is 270 and
    // a is -270 degrees, about -4.71 radians, which points the same way as +90. For 0 it is -360
    // degrees, so the matrix is the identity up to rounding.
    const double a = -static_cast<double>(turn) * std::numbers::pi / 180.0;
    const double layoutRotation = _docLayout ? _docLayout->Rotation().Radians() : 0.0;
    // The two rotations may trade places, since turns about the same origin add up, but the
    // translation may not move between them without changing the result. No scale enters the
    // matrix.
    return Matrix2D::Identity()
        .Multiply(Matrix2D::CreateRotation(a))
        .Multiply(Matrix2D::CreateRotation(layoutRotation))
        .Multiply(Matrix2D::CreateTranslation(dvsPageTopLeft.X(), dvsPageTopLeft.Y()));
}

Point2D VisualLayerOrchestrator::PageTopLeftInViewer(QQuickItem* viewer, const DocumentViewerPage& page)
{
    // The corner is the smallest x with the largest y, which is the top left where y grows
    // upwards. A crop box from (10, 20) to (210, 320) gives (10, 320); an invalid one gives (0,
    // 0).
    const auto crop = page.Page() ? page.Page()->CropBounds() : Types::Geometry::Rectangle2D();
    const QPointF corner(crop.IsValid() ? crop.MinX() : 0.0, crop.IsValid() ? crop.MaxY() : 0.0);
    QQuickItem* container = page.Container();
    if (!container)
        return {corner.x(), corner.y()};
    // The corner is passed as a point in the container's own coordinates, so the container has to
    // use page units. Without a container, the branch above returns the corner unmapped.
    const QPointF mapped = container->mapToItem(viewer, corner);
    return {mapped.x(), mapped.y()};
}

// Computed from the item positions at the time of the call, so a matrix kept across scrolling,
// zooming or a layout change no longer matches the viewer.
Matrix2D VisualLayerOrchestrator::OverlayToViewerMatrix(const DocumentViewerPage& page) const
{
    return CreateMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(_viewer, page,
                                                                          PageTopLeftInViewer(_viewer, page));
}

// Returns a copy with its own shared references, so a caller can remove layers while walking
// through it without disturbing the loop.
std::vector<std::shared_ptr<LayerManagerBase>> VisualLayerOrchestrator::Managers() const
{
    return {_managers.begin(), _managers.end()};
}

bool VisualLayerOrchestrator::Contains(const LayerManagerBase& layerManager) const
{
    // Compares addresses, because the caller has a plain reference and not the shared pointer the
    // collection stores.
    for (const auto& manager : _managers) {
        if (manager.get() == &layerManager)
            return true;
    }
    return false;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
