#pragma once

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
}

namespace Kestrova::Shared::Document::Geometry::Graphics {

// A generator of vector elements: line ends, cloud borders, text review
// marks, page templates.
class IVectorGraphic
{
public:
    virtual ~IVectorGraphic() = default;

    virtual Types::Geometry::Rectangle2D Bounds() const = 0;
    virtual Types::Geometry::Matrix2D Matrix() const = 0;
    // New elements on every call.
    virtual QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const = 0;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
