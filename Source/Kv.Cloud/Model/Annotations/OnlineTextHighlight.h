/*
 * Specialises a text review mark so that its colour is read from the fill.
 */
#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineTextReview.h"

#include "Kv.Shared.Document/Markup/IDocumentTextHighlight.h"

namespace Kestrova::Cloud::Model::Annotations {

class OnlineTextHighlight : public OnlineTextReview, public virtual Shared::Document::Markup::IDocumentTextHighlight
{
public:
    using OnlineTextReview::OnlineTextReview;

    // A highlight keeps its colour as the fill.
    Shared::Types::Color::ColorComponents Color() const override
    {
        // The base class reads the stroke colour, so a record with just a stroke colour gives the
        // default colour here.
        return _annotation.FillColor.value_or(Shared::Types::Color::ColorComponents());
    }
};

} // namespace Kestrova::Cloud::Model::Annotations
