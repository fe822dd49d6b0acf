#pragma once

#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QList>

#include <optional>

namespace Kestrova::Shared::Document::Geometry::Graphics {

// A graphic drawn over runs of page text, one quad per line fragment.
class ITextBasedGraphic
{
public:
    virtual ~ITextBasedGraphic() = default;
    virtual const std::optional<QList<Types::Geometry::TextQuad2D>>& Regions() const = 0;
    virtual void SetRegions(std::optional<QList<Types::Geometry::TextQuad2D>> value) = 0;
    virtual void UpdateBounds() = 0;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
