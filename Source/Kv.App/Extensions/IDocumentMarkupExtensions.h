#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <memory>
#include <utility>

namespace Kestrova::Shared::Document::Markup {
class IDocumentMarkup;
}

namespace Kestrova {

// Which tool made a markup, and the two colours its tool icon shows.
class IDocumentMarkupExtensions
{
public:
    using Color = Shared::Types::Color::ColorComponents;

    // Throws NotSupportedException ("{0} is not a supported markup type.")
    // for kinds no tool makes, ArgumentOutOfRangeException for other values.
    static Shared::Canvas::Tools::Model::KvPdfToolType ToKvPdfToolType(const Shared::Document::Markup::IDocumentMarkup& markup);
    // Opaque unless the kind says otherwise; throws ArgumentOutOfRangeException
    // for a value outside the kinds.
    static std::pair<Color, Color> ToolIconColorComponents(const Shared::Document::Markup::IDocumentMarkup& markup);
};

} // namespace Kestrova
