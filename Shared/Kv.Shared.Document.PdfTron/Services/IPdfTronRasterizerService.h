#pragma once

#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/ImageContent.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Document::PdfTron::Services {

// Renders rectangles of kit pages for the viewer's tiles.
class IPdfTronRasterizerService
{
public:
    virtual ~IPdfTronRasterizerService() = default;

    // bounds is in PDF user space (y up), scale in pixels per unit; the
    // image is BGRA premultiplied, rows top down, stride width * 4. None
    // when nothing can be drawn or the render was cancelled.
    virtual Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    Rasterize(std::shared_ptr<IPage> page, Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations,
              bool highlightForms, std::stop_token token) = 0;
    // As Rasterize, drawn on opaque white (the content IsOpaque) where the
    // service can; by default Rasterize's content.
    virtual Types::Async::SharedTask<std::shared_ptr<ImageContent>>
    RasterizeOnWhite(std::shared_ptr<IPage> page, Types::Geometry::Rectangle2D bounds, double scale,
                     bool includeAnnotations, bool highlightForms, std::stop_token token)
    {
        return Rasterize(std::move(page), bounds, scale, includeAnnotations, highlightForms, std::move(token));
    }
};

} // namespace Kestrova::Shared::Document::PdfTron::Services
