#pragma once

#include <memory>

namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// An element's new position in its page's stacking order; a fractional
// index places it between two neighbours.
struct ElementMoveZIndexRequest
{
    std::shared_ptr<Shared::Document::Elements::IDocumentElement> Element;
    float TargetZIndex = 0.0f;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
