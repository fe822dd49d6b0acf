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
// UI thread only.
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
    // The page forgets an ignored id at its next notification; nothing to
    // undo here.
    void UnignoreAnnotation(const QString&) override {}
    std::shared_ptr<Helpers::IInkShapeOverlay> CreateShapeOverlay(bool highlightMode) override;
    void OnNextFrame(std::function<void()> callback) override;

    // Page units (y up) to the pixels of a target covering bounds.
    static QTransform PageToTarget(const Types::Geometry::Rectangle2D& bounds, QSize pixels);

private:
    std::shared_ptr<DocumentViewerPage> _page;
    std::shared_ptr<VisualLayerSystem::IVisualLayerManagerFactoryService> _layers;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
