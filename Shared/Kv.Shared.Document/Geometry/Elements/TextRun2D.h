#pragma once

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>

namespace Kestrova::Shared::Document::Geometry::Elements {

// A piece of text placed relative to its element's origin.
struct TextRun2D
{
    QString Text;
    Types::Geometry::Point2D Offset;

    friend bool operator==(const TextRun2D&, const TextRun2D&) = default;
};

} // namespace Kestrova::Shared::Document::Geometry::Elements
