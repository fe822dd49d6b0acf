/*
 * Adds a line width to a text review, whose inherited members give the marked regions and the
 * colour.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"

#include "Kv.Shared.Types/Numerics/UFloat.h"

namespace Kestrova::Shared::Document::Markup {

class IDocumentTextStrikeout : public virtual IDocumentTextReview
{
public:
    // Line width in points.
    virtual Types::Numerics::UFloat StrokeThickness() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
