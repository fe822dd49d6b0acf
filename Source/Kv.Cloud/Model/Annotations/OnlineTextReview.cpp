/*
 * Turns a text mark's flat vertex list into quads and reads its colour from the stroke.
 */
#include "Kv.Cloud/Model/Annotations/OnlineTextReview.h"

namespace Kestrova::Cloud::Model::Annotations {

QList<Shared::Types::Geometry::TextQuad2D> OnlineTextReview::Regions() const
{
    // An empty result is cached too; InvalidateRegions must run after the vertices change.
    if (!_regions) {
        const auto& v = _annotation.Vertices;
        QList<Shared::Types::Geometry::TextQuad2D> regions;
        regions.reserve(v.size() / 4);
        // Ten vertices give quads from 0 to 3 and 4 to 7; the last two are dropped.
        for (qsizetype i = 0; i + 3 < v.size(); i += 4)
            regions.append(Shared::Types::Geometry::TextQuad2D(v[i], v[i + 1], v[i + 2], v[i + 3]));
        _regions = std::move(regions);
    }
    return *_regions;
}

Shared::Types::Color::ColorComponents OnlineTextReview::Color() const
{
    return _annotation.StrokeColor.value_or(Shared::Types::Color::ColorComponents());
}

} // namespace Kestrova::Cloud::Model::Annotations
