#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/EditArgs/PdfLinkEditArgs.h"

#include <memory>

namespace Kestrova {

// The property editor's view of a link: colour, opacity, border style and
// thickness, each read from the link and turned into edit arguments. Every
// change starts from the link's own edit arguments and sets only what
// changes.
class LinkMap final : public DataMapBase<Shared::Document::Annotations::IDocumentLink>
{
public:
    using EditArgs = std::shared_ptr<Shared::Document::EditArgs::PdfLinkEditArgs>;
    using BorderStyle = Shared::Document::Enumerations::LinkAnnotationBorderStyle;

    // Throws ArgumentNullException ("source") without a link.
    explicit LinkMap(std::shared_ptr<Shared::Document::Annotations::IDocumentLink> source);

    ColorBytes GetStrokeColor() const;
    // The colour's alpha as a proportion.
    double GetStrokeOpacity() const;
    BorderStyle GetBorderStyle() const;
    double GetThicknessSize() const;

    // Keeps the alpha; sets the colour only when it changes.
    EditArgs CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
    // Throws ArgumentOutOfRangeException ("value") outside 0 to 1; sets the
    // colour only when its alpha changes.
    EditArgs CreateStrokeOpacityChangeArgs(double opacity) const;
    // Always sets the style and its dash pattern; None also clears the
    // thickness.
    EditArgs CreateBorderStyleChangeArgs(BorderStyle style) const;
    // Sets the thickness only when it differs in single precision.
    EditArgs CreateThicknessChangeArgs(double thickness) const;
};

} // namespace Kestrova
