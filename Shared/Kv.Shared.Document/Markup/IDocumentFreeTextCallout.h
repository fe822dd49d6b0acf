#pragma once

#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

namespace Kestrova::Shared::Document::Markup {

class IDocumentFreeTextCallout : public virtual IDocumentFreeText
{
public:
    // The callout line: start at the pointed-to place, knee, end at the box.
    virtual Types::Geometry::Point2D LineStart() const = 0;
    virtual Types::Geometry::Point2D LineKnee() const = 0;
    virtual Types::Geometry::Point2D LineEnd() const = 0;
    // Drawn at LineStart.
    virtual Types::Geometry::Enumerations::LineEndStyle LineEndStyle() const = 0;
    // The text box inside the annotation's bounds.
    virtual Types::Geometry::Rectangle2D TextContainer() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
