#pragma once

#include "Kv.Shared.Document/Elements/IDocumentElement.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
class Text2D;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentImage;
}

namespace Kestrova::Shared::Document::Elements {

// The normal appearance of a live annotation.
class IDocumentAppearance : public virtual IDocumentElement
{
public:
    virtual std::shared_ptr<Annotations::IDocumentAnnotation> Annotation() const = 0;
    // The appearance stream's matrix.
    virtual Types::Geometry::Matrix2D Matrix() const = 0;
    virtual std::uint32_t PathCount() const = 0;
    virtual std::uint32_t ImageCount() const = 0;
    // Drawn with multiply blending, as text highlights are.
    virtual bool UseHighlightMode() const = 0;
    virtual QList<std::shared_ptr<Geometry::Elements::Path2D>> GetPaths() const = 0;
    virtual QList<std::shared_ptr<Objects::IDocumentImage>> GetImages() const = 0;
    virtual QList<std::shared_ptr<Geometry::Elements::Text2D>> GetText() const = 0;
    // The appearance content as an object that can be placed again.
    virtual std::shared_ptr<Objects::IDocumentObject> GetReferenceContent() const = 0;
    virtual Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const = 0;
};

} // namespace Kestrova::Shared::Document::Elements
