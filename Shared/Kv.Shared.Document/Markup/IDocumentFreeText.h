/*
 * Exposes a text box's font, colours, alignment and text decoration on top of the markup members.
 * The base is virtual, so an implementation that also inherits a common markup base still has a
 * single markup part.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QString>

namespace Kestrova::Shared::Document::Markup {

// A text box.
class IDocumentFreeText : public virtual IDocumentMarkup
{
public:
    virtual QString FontFamily() const = 0;
    // The one setter of the live interfaces.
    virtual void SetFontFamily(const QString& value) = 0;
    virtual Types::Numerics::UFloat FontSize() const = 0;
    virtual Types::Color::ColorComponents Foreground() const = 0;
    virtual Types::Color::ColorComponents Background() const = 0;
    // Inside the class the bare name means the method, so the enum has to stay qualified here and
    // in the four getters below.
    virtual Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment() const = 0;
    virtual Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment() const = 0;
    virtual Types::Geometry::Enumerations::FontWeight FontWeight() const = 0;
    virtual Types::Geometry::Enumerations::FontStyle FontStyle() const = 0;
    virtual Types::Geometry::Enumerations::TextDecoration TextDecoration() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
