#pragma once

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
namespace VisualLayerSystem {
class CanvasControl;
}
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
namespace Kestrova::Shared::Document::Data {
class DataPageElementBase;
}

namespace Kestrova::Systems::VisualLayer {

using RedactionPreviewRecords = QList<std::shared_ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>;

// One page's redaction previews, as records; entry i of a list belongs to
// page i + 1.
struct RedactionVisualLayerPageDrawingDetails
{
    RedactionPreviewRecords DataRedactionPreviews;
};

// The layer over one viewer page on which its redaction previews are drawn
// as opaque blocks, at the viewer's resolution and shown in page units.
// Made collapsed; UI thread only.
class RedactionPageLayerManager final
{
public:
    static inline const QString ContainerName = QStringLiteral("RedactionPreviewCanvas");
    static inline const QString CanvasControlName = QStringLiteral("RedactionPreviewCanvasControl");
    // What each block grows by on every side (page units).
    static constexpr double RegionPadding = 1.0;
    static constexpr double TextPadding = 2.0;

    // Fails naming "docViewerPage" or "docLayout".
    RedactionPageLayerManager(std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage> docViewerPage,
                              std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::IDocumentViewerLayoutEvents> docLayout);
    ~RedactionPageLayerManager();
    RedactionPageLayerManager(const RedactionPageLayerManager&) = delete;
    RedactionPageLayerManager& operator=(const RedactionPageLayerManager&) = delete;

    const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& Page() const
    {
        return _docViewerPage;
    }
    QQuickItem* LayerContainer() const { return _layerContainer; }
    ::Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::CanvasControl* CanvasControl() const;
    const std::optional<RedactionPreviewRecords>& DrawingDetails() const { return _drawingDetails; }
    void SetDrawingDetails(std::optional<RedactionPreviewRecords> value) { _drawingDetails = std::move(value); }

    // Visible, aligned and redrawn.
    void ShowRedactionPreviews();
    void HideRedactionPreviews();
    void AlignCanvasControlToPage();
    // Redraws the whole control.
    void Invalidate();
    // Takes the layer off the page; later calls do nothing.
    void Dispose();

    // Draws the previews into painter, in the control's pixels.
    void Draw(QPainter& painter) const;

private:
    double PageScale() const;

    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage> _docViewerPage;
    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::IDocumentViewerLayoutEvents> _docLayout;
    ::Kestrova::Shared::Types::Geometry::Rectangle2D _cropBox;
    QPointer<QQuickItem> _layerContainer;
    QPointer<QQuickItem> _canvasControl;
    std::optional<RedactionPreviewRecords> _drawingDetails;
    ::Kestrova::Shared::Types::Framework::EventConnection _viewportChanged;
    bool _disposed = false;
};

} // namespace Kestrova::Systems::VisualLayer
