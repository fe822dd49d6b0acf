#pragma once

// The page first: its headers name Services::Threading from inside this
// namespace, which the manager's Canvas::Services would hide.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManager.h"

#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

namespace VisualLayerSystem {
class IVisualLayerManagerFactoryService;
}

// A viewer page as its ink manager sees it: finished ink goes into a bitmap
// layer on the page overlay that is merged into the tiles, smart-ink
// previews into a vector layer, and the next frame is the page window's.
// Once the page is gone every call does nothing. UI thread only.
class DocumentViewerPageInkManagerPage final : public IInkManagerPage
{
public:
    DocumentViewerPageInkManagerPage(std::shared_ptr<DocumentViewerPage> page,
                                     std::shared_ptr<VisualLayerSystem::IVisualLayerManagerFactoryService> layers);

    std::shared_ptr<Document::IPage> DocumentPage() const override;
    double Scale() const override;
    double RotationDegrees() const override;
    Types::Geometry::Rectangle2D Bounds() const override;
    QObject* Viewer() const override;
    std::uint32_t PageNumber() const override;
    void MergeInk(const QPainterPath& pagePath, QColor color, double strokeWidth, bool isHighlightMode,
                  const Types::Geometry::Rectangle2D& bounds) override;
    void BoundsInvalidated(const Types::Geometry::Rectangle2D& bounds,
                           std::function<void()> invalidateCompleted) override;
    void InvalidateRegion(const Types::Geometry::Rectangle2D& bounds) override;
    void IgnoreAnnotation(const QString& id) override;
    void UnignoreAnnotation(const QString& id) override;
    std::shared_ptr<Helpers::IInkShapeOverlay> CreateShapeOverlay(bool highlightMode) override;
    void OnNextFrame(std::function<void()> callback) override;

    // Page units to the pixels of a target covering bounds, its rows up
    // the page from the bounds' bottom edge.
    static QTransform PageToTarget(const Types::Geometry::Rectangle2D& bounds, QSize pixels);

    // What every page's ink manager of one window shares.
    struct WindowServices
    {
        std::shared_ptr<IPageInkState> State;
        std::shared_ptr<Helpers::IGroupSettings> GroupSettings;
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::Input::IInputTransformerService> Transformer;
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::Snapping::ISnappingService> SnappingService;
        std::shared_ptr<::Kestrova::Shared::Services::Threading::IThreadDispatcher> ThreadDispatcher;
        std::shared_ptr<VisualLayerSystem::IVisualLayerManagerFactoryService> Layers;
    };
    // The viewer's factory: a manager over this adapter for each page. A
    // missing service fails here, naming it, not at the first page.
    static PageInkManagerFactory CreateFactory(WindowServices services);

private:
    // Weak: the page owns the manager that owns this.
    std::weak_ptr<DocumentViewerPage> _page;
    std::shared_ptr<VisualLayerSystem::IVisualLayerManagerFactoryService> _layers;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
