#pragma once

#include "Kv.Shared.Document/Geometry/Elements/IVectorElement2D.h"

namespace Kestrova::Shared::Document::Geometry::Elements {

class VectorElement2DExtensions
{
public:
    // The fill colour is not fully transparent.
    static bool HasFill(const IVectorElement2D& element) { return element.Fill().Alpha() != 0; }
    // A visible stroke needs a thickness and a colour that shows.
    static bool HasStroke(const IVectorElement2D& element)
    {
        return static_cast<float>(element.StrokeThickness()) > 0 && element.Stroke().Alpha() != 0;
    }
};

} // namespace Kestrova::Shared::Document::Geometry::Elements
