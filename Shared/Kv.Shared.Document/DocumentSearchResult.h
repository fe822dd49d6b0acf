#pragma once

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QString>

#include <array>
#include <cstdint>

namespace Kestrova::Shared::Document {

// One match of a text search.
struct DocumentSearchResult
{
    std::uint32_t Page = 0;
    // The matched text.
    QString Result;
    // The text around the match.
    QString AmbientContent;
    // The match's area on the page.
    Types::Geometry::Rectangle2D Region;

    // The text before the match, the match, and the text after it.
    std::array<QString, 3> ExtractResultSet() const;
};

} // namespace Kestrova::Shared::Document
