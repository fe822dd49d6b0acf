#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineMarkup.h"

#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"

namespace Kestrova::Cloud::Model::Annotations {

// A mark over runs of text: the record's vertices four at a time.
class OnlineTextReview : public OnlineMarkup, public virtual Shared::Document::Markup::IDocumentTextReview
{
public:
    using OnlineMarkup::OnlineMarkup;

    // Built on first use; a trailing group of fewer than four is left out.
    QList<Shared::Types::Geometry::TextQuad2D> Regions() const override;
    Shared::Types::Color::ColorComponents Color() const override;
    void InvalidateRegions() { _regions.reset(); }

protected:
    void OnUpdated() override { InvalidateRegions(); }

private:
    mutable std::optional<QList<Shared::Types::Geometry::TextQuad2D>> _regions;
};

} // namespace Kestrova::Cloud::Model::Annotations
