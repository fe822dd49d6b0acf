#pragma once

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
class ThumbCache;
}

namespace Kestrova::DocumentBuilder::Data {

class DocBuilderDocumentModel;

class ThumbCacheHelpers
{
public:
    // A cache in the run's folder that renders through its source document.
    static std::shared_ptr<Shared::Canvas::Model::Services::Thumbnail::ThumbCache>
    GetThumbCache(const DocBuilderDocumentModel& document);
};

} // namespace Kestrova::DocumentBuilder::Data
