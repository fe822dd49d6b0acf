#pragma once

#include "Kv.Shared.Document/Objects/IDocumentObject.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Shared::Document::Elements {

// Whatever sits on a page.
class IDocumentElement : public virtual Objects::IDocumentObject
{
public:
    virtual std::shared_ptr<IPage> Page() const = 0;
    // Page space: points, y up.
    virtual Types::Geometry::Rectangle2D Bounds() const = 0;
    // Position in the page's annotation or viewport order, 0 at the bottom.
    virtual std::int32_t Index() const = 0;
    // The index as a number; the cloud viewport reports -1.
    virtual float ZIndex() const = 0;
};

} // namespace Kestrova::Shared::Document::Elements
