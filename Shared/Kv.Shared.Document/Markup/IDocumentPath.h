#pragma once

#include "Kv.Shared.Document/Markup/IDocumentShape.h"

#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Markup {

// Ink.
class IDocumentPath : public virtual IDocumentShape
{
public:
    // One open figure per stroke. Records clone it: the live geometry is
    // never changed through them.
    virtual std::shared_ptr<const Types::Geometry::PathGeometry2D> InkPaths() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
