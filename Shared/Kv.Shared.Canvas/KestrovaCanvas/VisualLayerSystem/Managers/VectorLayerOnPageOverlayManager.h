#pragma once

#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QPainterPath>
#include <QPointer>

#include <optional>
#include <vector>

namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
class Path2D;
class Text2D;
} // namespace Kestrova::Shared::Document::Geometry::Elements

namespace Kestrova::Shared::Document::Geometry::Graphics {
class IVectorGraphic;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// The preview surface of the drawing and shape tools: vector elements in
// page space drawn over one page at its display resolution (the control is
// crop box × scale pixels, shrunk back by 1/scale), plus an overlay panel
// above it for ordinary items. Update does not redraw: the owner
// invalidates the control.
class VectorLayerOnPageOverlayManager final : public LayerManagerBase, public IVisualLayer
{
public:
    using ElementPtr = std::shared_ptr<Document::Geometry::Elements::IVectorElement2D>;

    static inline const QString containerNameLayer = QStringLiteral("LayerContainer");
    static inline const QString containerNameVector = QStringLiteral("VectorContainer");

    VectorLayerOnPageOverlayManager(std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                                    const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator);
    ~VectorLayerOnPageOverlayManager() override;

    Types::Geometry::Rectangle2D Bounds() const override { return _psBounds; }
    CanvasControl* GetCanvasControl() const { return _canvasControl; }
    QQuickItem* LayerContainer() const { return _layerContainer.get(); }
    QQuickItem* Overlay() const { return _overlay; }
    const std::shared_ptr<DocumentViewerPage>& TargetPage() const { return _capturedPage; }

    // dvPage null: the page of the current tool input, whose overlay-to-
    // viewer matrix is then handed to the tool interaction service.
    void CreateVectorLayer(const std::shared_ptr<DocumentViewerPage>& dvPage);
    // The live look of a highlighter shows as alpha: the scene graph cannot
    // min-blend with the page below.
    void Configure(bool highlightMode, bool useHighLightCompositeMode = true);
    void SetBlendModeOverride(bool blendModeOverride) { _blendModeOverride = blendModeOverride; }
    void Update(const QList<ElementPtr>& elements, const Types::Geometry::Rectangle2D& bounds);
    void Update(const ElementPtr& element, const Types::Geometry::Rectangle2D& bounds);
    void Update(const Document::Geometry::Graphics::IVectorGraphic& graphic);
    const QList<ElementPtr>& Elements() const { return _elements; }

    // The overlay panel; the owner keeps owning what it attaches.
    void Attach(QQuickItem* element);
    void Detach(QQuickItem* element);
    // Every overlay child of that objectName (compared exactly).
    void Detach(const QString& name);
    QQuickItem* GetFirstOrDefault(const QString& name) const;
    void ClearOverlay();

    void Merge() override;
    void Finish() override;
    // Draws the elements in page space through the painter's transform.
    // cleared: the painted area holds nothing yet (a tile's repainted
    // region), so the first fill replaces instead of blending.
    void DrawLayer(QPainter& ds, bool blendModeOverride = false, bool cleared = false);
    void DrawToPage(QPainter& ds, const QImage* background, const Types::Geometry::Rectangle2D& targetBounds,
                    double targetScale) override;
    QQuickItem* RootElement() const override { return _layerContainer.get(); }

protected:
    QString GenerateElementName(const QString& containerName) const override;

private:
    // Under night mode the layer shows inverted like the page below it; a
    // highlighter's backdrop is composed inverted already.
    void FollowPageInversion();
    void OnRegionsInvalidated(QPainter& session, const QRectF& region);
    void OnViewportChanged();
    void SizeControl();
    void DrawPath(QPainter& ds, const Document::Geometry::Elements::Path2D& path, qsizetype index, bool cleared);
    void DrawText(QPainter& ds, const Document::Geometry::Elements::Text2D& text, qsizetype index);

    QList<ElementPtr> _elements;
    std::vector<std::optional<Extensions::RegionPath>> _geometries;
    Types::Geometry::Rectangle2D _psBounds;
    QPointer<QQuickItem> _overlay;
    std::shared_ptr<DocumentViewerPage> _capturedPage;
    bool _highlightMode = false;
    bool _blendModeOverride = false;
    QPointer<CanvasControl> _canvasControl;
    OwnedItem _layerContainer;
    Types::Framework::EventConnection _viewportChanged;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
