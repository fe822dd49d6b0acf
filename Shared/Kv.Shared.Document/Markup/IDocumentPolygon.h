/*
 * Adds the outline, returned as a Polygon2D value, to a shape's inherited stroke and fill members.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentShape.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Shared::Document::Markup {

class IDocumentPolygon : public virtual IDocumentShape
{
public:
    virtual Types::Geometry::Polygon2D Shape() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
