/*
 * Ties a thumbnail cache to the source holder of a run, not to the run itself, so the run may go
 * while the cache still draws.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/ThumbCacheHelpers.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderSourceDocument.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Document/IDocument.h"

namespace Kestrova::DocumentBuilder::Data {

std::shared_ptr<Shared::Canvas::Model::Services::Thumbnail::ThumbCache>
ThumbCacheHelpers::GetThumbCache(const DocBuilderDocumentModel& document)
{
    // The cache keeps the source open while it can still render.
    auto source = document.Source();
    // Each call makes a new cache; nothing is kept here for reuse.
    return std::make_shared<Shared::Canvas::Model::Services::Thumbnail::ThumbCache>(
        [source](std::uint32_t pageId, std::uint32_t width, std::uint32_t height, std::stop_token token) {
            // Capturing the document alone would not stop its holder from disposing it.
            return source->Document()->RenderThumbnail(pageId, width, height, token);
        },
        document.CacheDirectory());
}

} // namespace Kestrova::DocumentBuilder::Data
