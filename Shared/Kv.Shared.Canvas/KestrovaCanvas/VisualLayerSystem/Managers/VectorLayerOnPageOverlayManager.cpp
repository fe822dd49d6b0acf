// First: its header names Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/VectorLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/PageBackdrop.h"

#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerOrchestrator.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

using Extensions::UIExtensions;
using Diagnostics::Logging::Logger;
using Document::Geometry::Elements::Path2D;
using Document::Geometry::Elements::Text2D;
using Document::Geometry::Elements::VectorElementType;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::Enumerations::BlendMode2D;

namespace {

// Chooses how an element blends with what is already painted. With the override each mode becomes
// plain source-over. Multiply maps to Darken, which keeps the darker value per channel: 0.5 over
// 0.5 stays 0.5, where a product would give 0.25, so overlapping strokes of one colour do not
// build up.
QPainter::CompositionMode CompositionOf(BlendMode2D mode, bool blendModeOverride)
{
    if (blendModeOverride)
        return QPainter::CompositionMode_SourceOver;
    switch (mode) {
    case BlendMode2D::Multiply:
        return QPainter::CompositionMode_Darken;
    case BlendMode2D::Overlay:
        return QPainter::CompositionMode_Source;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// Gives an empty rectangle when there is no viewer page or it has no document page, which spares
// callers the null checks.
Rectangle2D CropOf(const DocumentViewerPage* page)
{
    return page && page->Page() ? page->Page()->CropBounds() : Rectangle2D();
}

} // namespace

VectorLayerOnPageOverlayManager::VectorLayerOnPageOverlayManager(
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator)
    : LayerManagerBase(std::move(tiService), layerOrchestrator)
{
}

VectorLayerOnPageOverlayManager::~VectorLayerOnPageOverlayManager() = default;

// Uses page number 0 while no page is captured, so _capturedPage has to be set before items are
// named.
QString VectorLayerOnPageOverlayManager::GenerateElementName(const QString& containerName) const
{
    return ElementName(_capturedPage ? _capturedPage->PageNumber() : 0, containerName);
}

// Builds the item tree: a container of the crop's size, holding the painted control and, created
// after it and so stacked above it, the overlay for attached items. Both are children of the
// container and are deleted with it. Without a page argument the current page is used, and only
// then is an overlay-to-viewer matrix worked out and passed to the tool service.
void VectorLayerOnPageOverlayManager::CreateVectorLayer(const std::shared_ptr<DocumentViewerPage>& dvPage)
{
    _capturedPage = dvPage ? dvPage : CurrentPage();
    const auto orchestrator = _orchestrator.lock();
    std::optional<Matrix2D> m;
    if (!dvPage && _capturedPage && orchestrator)
        m = orchestrator->OverlayToViewerMatrix(*_capturedPage);

    const Rectangle2D crop = CropOf(_capturedPage.get());
    _layerContainer.reset(new QQuickItem());
    _layerContainer->setObjectName(GenerateElementName(containerNameLayer));
    _layerContainer->setSize(QSizeF(WidthOf(crop), HeightOf(crop)));

    _canvasControl = new CanvasControl(_layerContainer.get());
    _canvasControl->setObjectName(GenerateElementName(containerNameVector));
    _canvasControl->setPosition(QPointF(crop.MinX(), crop.MinY()));
    _canvasControl->setTransformOrigin(QQuickItem::TopLeft);
    // The handler captures a bare this, so Finish has to remove it before the manager goes away.
    _canvasControl->SetDrawHandler(
        [this](QPainter& session, const QRectF& region) { OnRegionsInvalidated(session, region); });
    SizeControl();

    _overlay = new QQuickItem(_layerContainer.get());
    _overlay->setObjectName(GenerateElementName(containerNameVector) + QStringLiteral("Overlay"));

    if (const auto layout = DocLayout()) {
        // This subscription also captures this and is cut in Finish. Without a layout there is
        // none, and the control keeps the size it was given above.
        _viewportChanged = layout->ViewportChanged.Subscribe([this](const ViewportChangedEventArgs&) {
            OnViewportChanged();
        });
    }
    if (m)
        _tiService->SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(m);
    FollowPageInversion();
}

// Gives the control one pixel per displayed pixel and scales it back by the inverse, so it covers
// the same page area but is painted at display resolution. A crop of 100 by 200 at scale 2 makes a
// control of 200 by 400 shown at 0.5. A scale of zero or less uses a factor of 1 to avoid dividing
// by zero.
void VectorLayerOnPageOverlayManager::SizeControl()
{
    if (!_canvasControl)
        return;
    const Rectangle2D crop = CropOf(_capturedPage.get());
    const double s = _capturedPage ? _capturedPage->Scale() : 1.0;
    AffineTransform2D::Set(_canvasControl, Matrix2D::CreateScale(s > 0 ? 1.0 / s : 1.0));
    // A new size repaints the control.
    _canvasControl->setSize(QSizeF(WidthOf(crop) * s, HeightOf(crop) * s));
}

void VectorLayerOnPageOverlayManager::OnViewportChanged()
{
    if (_capturedPage && _canvasControl)
        SizeControl();
}

void VectorLayerOnPageOverlayManager::Configure(bool highlightMode, bool useHighLightCompositeMode)
{
    // Stored even when there is no control yet. OnRegionsInvalidated later passes it to DrawLayer
    // as the blend override, so a highlighter's elements are painted source-over inside the
    // control.
    _highlightMode = highlightMode;
    if (!_canvasControl)
        return;
    if (highlightMode && useHighLightCompositeMode && _capturedPage) {
        // A highlighter darkens what lies below it: the control shows the
        // darker of its own colours and the page's.
        _canvasControl->SetMinimumBackdrop(PageBackdrop(_capturedPage, *_canvasControl), _capturedPage->InvertColor());
    } else if (_canvasControl->IsMinimumBackdrop()) {
        // Reached only while a minimum backdrop is still set, so leaving highlighter mode drops it
        // and other controls are not touched.
        _canvasControl->SetMultiplyBackdrop({}, false);
    }
    // Has to come after the backdrop change, because the result depends on IsMinimumBackdrop.
    FollowPageInversion();
}

// Inverts the control along with its page, except when a minimum backdrop is set: that backdrop
// was already given the page's inversion flag, and a second inversion would undo the first.
void VectorLayerOnPageOverlayManager::FollowPageInversion()
{
    if (_canvasControl)
        _canvasControl->SetInvertColors(!_canvasControl->IsMinimumBackdrop() && _capturedPage && _capturedPage->InvertColor());
}

void VectorLayerOnPageOverlayManager::Update(const QList<ElementPtr>& elements, const Rectangle2D& bounds)
{
    _elements = elements;
    // Cached paths are matched by index alone. Replacing three elements by three others would pass
    // the size check in DrawLayer and draw the old shapes if the cache were not emptied here.
    _geometries.clear();
    // DrawToPage skips tiles outside these bounds, so they must enclose all the elements or parts
    // go missing from the merge.
    _psBounds = bounds;
    FollowPageInversion();
}

void VectorLayerOnPageOverlayManager::Update(const ElementPtr& element, const Rectangle2D& bounds)
{
    Update(QList<ElementPtr>{element}, bounds);
}

// Takes the union of the elements' own bounds. Null entries add nothing to it but stay in the
// list, where DrawLayer skips them.
void VectorLayerOnPageOverlayManager::Update(const Document::Geometry::Graphics::IVectorGraphic& graphic)
{
    const QList<ElementPtr> elements = graphic.Draw();
    Rectangle2D bounds;
    for (const auto& element : elements) {
        if (element)
            bounds = bounds.Union(element->ComputeBounds());
    }
    Update(elements, bounds);
}

// Changes only the visual parent. In Qt this does not transfer QObject ownership, so the element's
// lifetime stays with its owner.
void VectorLayerOnPageOverlayManager::Attach(QQuickItem* element)
{
    if (element && _overlay)
        element->setParentItem(_overlay);
}

void VectorLayerOnPageOverlayManager::Detach(QQuickItem* element)
{
    // An element that has since moved to another parent is left where it is.
    if (element && _overlay && element->parentItem() == _overlay)
        element->setParentItem(nullptr);
}

void VectorLayerOnPageOverlayManager::Detach(const QString& name)
{
    if (!_overlay)
        return;
    // childItems returns a list by value, so children can be detached while looping over it. Each
    // child with the name is detached, not just the first.
    for (QQuickItem* child : _overlay->childItems()) {
        if (child->objectName() == name)
            child->setParentItem(nullptr);
    }
}

QQuickItem* VectorLayerOnPageOverlayManager::GetFirstOrDefault(const QString& name) const
{
    if (!_overlay)
        return nullptr;
    for (QQuickItem* child : _overlay->childItems()) {
        if (child->objectName() == name)
            return child;
    }
    return nullptr;
}

void VectorLayerOnPageOverlayManager::ClearOverlay()
{
    if (!_overlay)
        return;
    // The children are detached but not deleted; their owners still have to free them.
    for (QQuickItem* child : _overlay->childItems())
        child->setParentItem(nullptr);
}

// Maps page units to control pixels by moving the crop's corner to the origin and then scaling.
// With the corner at (10, 20) and scale 2, the point (15, 30) lands on (10, 20). Scaling first
// would leave the offset in the wrong unit.
void VectorLayerOnPageOverlayManager::OnRegionsInvalidated(QPainter& session, const QRectF&)
{
    const Rectangle2D crop = CropOf(_capturedPage.get());
    const double s = _capturedPage ? _capturedPage->Scale() : 1.0;
    Matrix2D m = Matrix2D::Identity();
    if (crop.MinX() != 0 || crop.MinY() != 0)
        m = m.Multiply(Matrix2D::CreateTranslation(-crop.MinX(), -crop.MinY()));
    m = m.Multiply(Matrix2D::CreateScale(s));
    session.setTransform(UIExtensions::ToWin2D(m), true);
    // The control cleared the region before this draw.
    DrawLayer(session, _highlightMode, true);
}

void VectorLayerOnPageOverlayManager::DrawLayer(QPainter& ds, bool blendModeOverride, bool cleared)
{
    if (_elements.isEmpty())
        return;
    // Gives each element an empty cache slot, which DrawPath fills on first use and relies on
    // being there.
    if (_geometries.size() != static_cast<std::size_t>(_elements.size()))
        _geometries.assign(static_cast<std::size_t>(_elements.size()), std::nullopt);
    for (qsizetype i = 0; i < _elements.size(); ++i) {
        const auto& element = _elements[i];
        if (!element)
            continue;
        // Set anew for each element and not put back at the end, so a caller that goes on using
        // the painter has to save its state.
        ds.setCompositionMode(CompositionOf(element->BlendMode(), blendModeOverride));
        switch (element->Type()) {
        case VectorElementType::Path:
            // Only the element at index 0 is sure to meet blank pixels; later ones may overlap it
            // and have to blend.
            if (const auto* path = dynamic_cast<const Path2D*>(element.get()))
                DrawPath(ds, *path, i, cleared && i == 0);
            break;
        case VectorElementType::Text:
            if (const auto* text = dynamic_cast<const Text2D*>(element.get()))
                DrawText(ds, *text, i);
            break;
        default:
            break;
        }
    }
}

void VectorLayerOnPageOverlayManager::DrawPath(QPainter& ds, const Path2D& path, qsizetype index, bool cleared)
{
    const bool hasFill = !path.Fill().IsTransparent();
    const double thickness = static_cast<float>(path.StrokeThickness());
    // A thickness of zero must not reach the pen, since Qt draws a zero-width pen as a one-pixel
    // line.
    const bool hasStroke = thickness > 0 && !path.Stroke().IsTransparent();
    if ((!hasFill && !hasStroke) || !path.Data())
        return;
    // The slot holds shape and transform only. Editing those in place shows after the next Update,
    // while fill, stroke colour and thickness are read on every draw.
    auto& geometry = _geometries[static_cast<std::size_t>(index)];
    // Converted once per Update: region redraws during a drag reuse it.
    if (!geometry)
        geometry = Extensions::RegionPath(UIExtensions::ToWin2D(*path.Data(), path.Transform()));
    // A tile or a swept region repaints only what of the path reaches it.
    if (hasFill) {
        // Over cleared pixels replacing is blending onto nothing, and
        // spares the raster engine's pooled blend threads.
        const auto mode = ds.compositionMode();
        if (cleared && (mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Darken))
            ds.setCompositionMode(QPainter::CompositionMode_Source);
        Extensions::RegionPaths::Fill(ds, *geometry, UIExtensions::ToColor(path.Fill()));
        // Put back before the stroke, which overlaps the fill: in Source mode a half-transparent
        // stroke would replace the fill under it instead of blending.
        ds.setCompositionMode(mode);
    }
    if (hasStroke) {
        QPen pen = UIExtensions::GetCanvasStrokeStyle(path);
        pen.setColor(UIExtensions::ToColor(path.Stroke()));
        pen.setWidthF(static_cast<float>(thickness));
        Extensions::RegionPaths::Stroke(ds, *geometry, pen);
    }
}

void VectorLayerOnPageOverlayManager::DrawText(QPainter& ds, const Text2D& text, qsizetype)
{
    // Mirrored about its own centre line under its transform, and the
    // painter put back, so the next element starts from the layer's.
    UIExtensions::Draw(ds, text);
}

// shared_from_this needs the manager to be owned by a shared_ptr already, otherwise it throws.
// Without a captured page nothing happens.
void VectorLayerOnPageOverlayManager::Merge()
{
    if (_capturedPage)
        VisualLayerHelper::MergeIntoPage(*_capturedPage, std::dynamic_pointer_cast<IVisualLayer>(shared_from_this()));
}

void VectorLayerOnPageOverlayManager::DrawToPage(QPainter& ds, const QImage*, const Rectangle2D& targetBounds,
                                                 double targetScale)
{
    try {
        if (!_psBounds.Intersect(targetBounds).HasDimensions())
            return;
        // Flips y within the tile, then moves its corner to the origin and scales. For a tile from
        // y 100 to 300 at scale 2, y 120 becomes 400 - 120 = 280, then 180, then 360 pixels.
        const Matrix2D flip(1, 0, 0, -1, 0, targetBounds.MinY() + targetBounds.MaxY(),
                            Types::Geometry::TransformationMode::Scale);
        const Matrix2D m = flip.Multiply(Matrix2D::CreateTranslation(-targetBounds.MinX(), -targetBounds.MinY()))
                               .Multiply(Matrix2D::CreateScale(targetScale));
        // Restores the painter even if drawing throws, which also undoes the composition mode
        // DrawLayer leaves behind.
        const PainterStateGuard state(ds);
        ds.setTransform(UIExtensions::ToWin2D(m), true);
        DrawLayer(ds, _blendModeOverride);
    } catch (...) {
        // One failing tile does not abort the merge of the others.
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to draw vector layer to page"))
            .WithProperty(QStringLiteral("TargetScale"), targetScale)
            .WithProperty(QStringLiteral("TargetBounds"), targetBounds)
            .Write();
    }
}

// Cuts both callbacks that capture this, then clears the control and overlay pointers before the
// container is released, because it deletes those two as its children. The elements, their bounds
// and the captured page are not reset here.
void VectorLayerOnPageOverlayManager::Finish()
{
    if (_canvasControl)
        _canvasControl->SetDrawHandler({});
    _canvasControl = nullptr;
    _viewportChanged.Disconnect();
    RemoveLayer();
    _overlay = nullptr;
    _layerContainer.reset();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
