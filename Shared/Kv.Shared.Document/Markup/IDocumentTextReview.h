#pragma once

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QList>

namespace Kestrova::Shared::Document::Markup {

class IDocumentTextReview : public virtual IDocumentMarkup
{
public:
    // One quad per marked run of text.
    virtual QList<Types::Geometry::TextQuad2D> Regions() const = 0;
    // Alpha is the opacity.
    virtual Types::Color::ColorComponents Color() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
