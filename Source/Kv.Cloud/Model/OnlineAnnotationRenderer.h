#pragma once

#include "Kv.Cloud/Model/IAnnotationRenderer.h"

#include <QImage>

class QPainter;

namespace Kestrova::Cloud::Services {
class IResourceService;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentImage;
}

namespace Kestrova::Cloud::Model {

namespace Annotations {
class OnlineAnnotation;
}

// Draws cloud annotations' appearances with QPainter over the page's
// pixels (BGRA, premultiplied). Images come from the resource service; one
// not there yet is outlined where it will appear and asked for again.
class OnlineAnnotationRenderer final : public IAnnotationRenderer
{
public:
    // A null service fails naming "resourceService".
    explicit OnlineAnnotationRenderer(std::shared_ptr<Services::IResourceService> resourceService);

    std::shared_ptr<Shared::Document::ImageContent>
    RenderAnnotations(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                      const Shared::Document::ImageContent& pdfContent, const Shared::Types::Geometry::Rectangle2D& targetBounds,
                      double scale, const std::shared_ptr<Shared::Document::IPage>& page) override;
    Shared::Types::Async::SharedTask<QByteArray>
    RenderThumbnail(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                    const Shared::Document::ImageContent& pdfContent, const Shared::Types::Geometry::Rectangle2D& targetBounds,
                    double scale, const std::shared_ptr<Shared::Document::IPage>& page) override;

    // The page's pixels with the annotations drawn over them; content whose
    // size, components or stride do not fit its bytes fails ("pdfContent").
    QImage Render(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                  const Shared::Document::ImageContent& pdfContent, const Shared::Types::Geometry::Rectangle2D& targetBounds,
                  double scale);

private:
    static void DrawPath(QPainter& painter, const Shared::Document::Geometry::Elements::Path2D& path);
    void DrawImage(QPainter& painter, const Annotations::OnlineAnnotation& annotation,
                   const Shared::Document::Objects::IDocumentImage& image);

    std::shared_ptr<Services::IResourceService> _resourceService;
};

} // namespace Kestrova::Cloud::Model
