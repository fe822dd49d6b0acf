/*
 * Draws the selection as the inner highlight's elements, followed by a light copy of the first
 * one.
 */
#include "Kv.Shared.Document/Geometry/Graphics/TextSelection.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

TextSelection::TextSelection()
{
    _textHighlight.SetBlendMode(Types::Geometry::Enumerations::BlendMode2D::Multiply);
}

QList<std::shared_ptr<Elements::IVectorElement2D>> TextSelection::Draw() const
{
    auto elements = _textHighlight.Draw();
    if (_enableDarkBackgroundSupport && !elements.isEmpty()) {
        // Multiplying leaves black black, so the highlight alone vanishes on a dark page. The
        // clone keeps the original's fill intact; an element that isn't a Path2D gets no copy.
        if (const auto highlight = std::dynamic_pointer_cast<Elements::Path2D>(elements.front())) {
            auto lightened = highlight->CloneTyped();
            lightened->SetFill(Types::Color::ColorComponents(0x1AFFFFFFU));
            elements.append(lightened);
        }
    }
    return elements;
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
