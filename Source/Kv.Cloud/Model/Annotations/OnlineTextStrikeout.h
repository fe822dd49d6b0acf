/*
 * Specialises a text review mark so that its line has a visible thickness by default.
 */
#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineTextReview.h"

#include "Kv.Shared.Document/Markup/IDocumentTextStrikeout.h"

namespace Kestrova::Cloud::Model::Annotations {

class OnlineTextStrikeout : public OnlineTextReview, public virtual Shared::Document::Markup::IDocumentTextStrikeout
{
public:
    using OnlineTextReview::OnlineTextReview;

    // A record without a thickness draws a line of 1.
    Shared::Types::Numerics::UFloat StrokeThickness() const override
    {
        // Exactly 0 is replaced: 0 becomes 1, while 0.5 stays 0.5. Other values go to UFloat
        // unchanged.
        return Shared::Types::Numerics::UFloat(_annotation.StrokeThickness == 0 ? 1.0f : _annotation.StrokeThickness);
    }
};

} // namespace Kestrova::Cloud::Model::Annotations
