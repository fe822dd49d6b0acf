/*
 * Adds the vertices, two length switches and a line pattern to a shape's stroke and fill members.
 */
#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QList>

namespace Kestrova::Shared::Document::Markup {

class IDocumentPolyline : public virtual IDocumentShape
{
public:
    // In drawing order.
    virtual QList<Types::Geometry::Point2D> Vertices() const = 0;
    // Separate from ShowSegmentLengths, so an implementation can report either, both or neither.
    virtual bool ShowTotalLength() const = 0;
    virtual bool ShowSegmentLengths() const = 0;
    virtual Enumerations::LinePattern LinePattern() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
