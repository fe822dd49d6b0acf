#pragma once

#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"

#include <functional>
#include <future>
#include <memory>

namespace Kestrova::Shared::Canvas::Tools {

// Adds a tool's new annotation to the document off the UI thread. The page
// ignores the annotation's id before the add, so the stroke the layer
// merged is not drawn twice; when the add fails the failure is logged, the
// id is no longer ignored and the region is repainted, so a mark that never
// reached the document leaves the screen.
class ToolCommit
{
public:
    using Markup = std::shared_ptr<Document::Markup::IDocumentMarkup>;
    using Record = std::shared_ptr<Document::Data::DataMarkupBase>;

    // build runs on the pool and completes the record (its appearance);
    // added runs there too, with the document's annotation. The future
    // tells whether the annotation was added.
    static std::shared_future<bool> AddAnnotation(std::shared_ptr<IToolPage> page, Record record,
                                                  Types::Geometry::Rectangle2D region,
                                                  std::function<void(Document::Data::DataMarkupBase&)> build = {},
                                                  std::function<void(const Markup&)> added = {});
};

} // namespace Kestrova::Shared::Canvas::Tools
