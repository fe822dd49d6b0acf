#pragma once

#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Services::Sdk {

// Turns a region of an engine page into a bitmap for the viewer's tiles.
class ISdkPdfRasterizerService
{
public:
    virtual ~ISdkPdfRasterizerService() = default;

    // bounds in page space; scale in pixels per page unit. BGRA,
    // premultiplied, stride width x 4; none when nothing is drawn.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    Rasterize(std::shared_ptr<Shared::Document::IPage> page, Shared::Types::Geometry::Rectangle2D bounds, double scale,
              bool includeAnnotations, bool highlightForms, std::stop_token token) = 0;
};

} // namespace Kestrova::Services::Sdk
