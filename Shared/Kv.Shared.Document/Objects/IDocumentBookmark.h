#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Objects/IDocumentObject.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Shared::Document::Objects {

class IDocumentBookmark : public virtual IDocumentObject
{
public:
    // Null at the top level.
    virtual std::shared_ptr<IDocumentBookmark> Parent() const = 0;
    // Position among its siblings.
    virtual std::int32_t Index() const = 0;
    virtual std::shared_ptr<IPage> TargetPage() const = 0;
    virtual Enumerations::PageFitMode FitMode() const = 0;
    // Zoom of the Zoom fit mode.
    virtual double Scale() const = 0;
    // The target point on the page.
    virtual Types::Geometry::Point2D Offset() const = 0;
    virtual QString Title() const = 0;
};

} // namespace Kestrova::Shared::Document::Objects
