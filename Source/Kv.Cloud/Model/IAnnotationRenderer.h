#pragma once

#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Cloud::Model {

// Paints annotations over a rendered page region.
class IAnnotationRenderer
{
public:
    virtual ~IAnnotationRenderer() = default;

    // targetBounds is the page region pdfContent shows, at scale pixels per
    // point; the result has pdfContent's size, components and stride.
    virtual std::shared_ptr<Shared::Document::ImageContent>
    RenderAnnotations(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                      const Shared::Document::ImageContent& pdfContent, const Shared::Types::Geometry::Rectangle2D& targetBounds,
                      double scale, const std::shared_ptr<Shared::Document::IPage>& page) = 0;
    // The same drawing encoded as a BMP file.
    virtual Shared::Types::Async::SharedTask<QByteArray>
    RenderThumbnail(const QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations,
                    const Shared::Document::ImageContent& pdfContent, const Shared::Types::Geometry::Rectangle2D& targetBounds,
                    double scale, const std::shared_ptr<Shared::Document::IPage>& page) = 0;
};

} // namespace Kestrova::Cloud::Model
