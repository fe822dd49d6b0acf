#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QList>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {

// Links count as markups here although PDF does not treat them so.
class IDocumentLink : public virtual Markup::IDocumentMarkup
{
public:
    virtual Enumerations::LinkType LinkType() const = 0;
    // The web address of a Website link; empty otherwise.
    virtual QUrl Uri() const = 0;
    virtual std::shared_ptr<IPage> TargetPage() const = 0;
    virtual std::optional<std::int32_t> TargetPageNumber() const = 0;
    virtual Types::Color::ColorComponents StrokeColor() const = 0;
    virtual float StrokeThickness() const = 0;
    virtual QList<double> DashedPattern() const = 0;
    virtual Enumerations::LinkAnnotationBorderStyle BorderStyle() const = 0;
    // The target area of an AreaInDocument link.
    virtual Types::Geometry::Rectangle2D DestinationArea() const = 0;
    virtual Enumerations::LinkHighLight HighLightMode() const = 0;
};

} // namespace Kestrova::Shared::Document::Annotations
