#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerLayerBase.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
}
namespace Kestrova::Shared::Document::Geometry::Graphics {
class IVectorGraphic;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::LegacyLayers {

// The ruling of a page overlay mode: straight lines between the vertices of
// the graphic's paths, darkening the page (per channel the darker wins).
class DocumentViewerGridLayer final : public DocumentViewerLayerBase
{
public:
    // Fails naming "graphic" for none.
    explicit DocumentViewerGridLayer(std::shared_ptr<Document::Geometry::Graphics::IVectorGraphic> graphic);

    void DrawTo(QPainter& session, const QImage* background, const Types::Geometry::Rectangle2D& targetBounds,
                double targetScale) override;

private:
    std::shared_ptr<Document::Geometry::Graphics::IVectorGraphic> _graphic;
    // Taken from the graphic on the first draw.
    std::optional<QList<std::shared_ptr<Document::Geometry::Elements::Path2D>>> _paths;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::LegacyLayers
