/*
 * Adds a line's geometry, the style of its two ends and its pattern to a shape, whose inherited
 * stroke members still give the width and colour.
 */
#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"

namespace Kestrova::Shared::Document::Markup {

class IDocumentLine : public virtual IDocumentShape
{
public:
    virtual Types::Geometry::Line2D Line() const = 0;
    virtual Types::Geometry::Enumerations::LineEndStyle StartStyle() const = 0;
    virtual Types::Geometry::Enumerations::LineEndStyle EndStyle() const = 0;
    // None when absent.
    virtual Enumerations::LinePattern LinePattern() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
