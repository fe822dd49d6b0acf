#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/EditArgs/PdfLinkEditArgs.h"

#include <memory>

namespace Kestrova {

// The property editor's view of a link: colour, opacity, border style and
// thickness, each read from the link and turned into edit arguments. Every
// change starts from the link's own edit arguments and sets only what
// changes.
class LinkMap final : public DataMapBase<Shared::Document::Annotations::IDocumentLink>,
                      public IStrokeable,
                      public ILinkAnnotationBorderStyleable,
                      public IThicknessAdjustable
{
public:
    using EditArgs = AnnotationEditArgsPtr;
    using BorderStyle = Shared::Document::Enumerations::LinkAnnotationBorderStyle;

    // Throws ArgumentNullException ("source") without a link.
    explicit LinkMap(std::shared_ptr<Shared::Document::Annotations::IDocumentLink> source);

    ColorBytes GetStrokeColor() const override;
    // The colour's alpha as a proportion.
    double GetStrokeOpacity() const override;
    BorderStyle GetBorderStyle() const override;
    double GetThicknessSize() const override;

    // Keeps the alpha; sets the colour only when it changes.
    EditArgs CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override;
    // Throws ArgumentOutOfRangeException ("value") outside 0 to 1; sets the
    // colour only when its alpha changes.
    EditArgs CreateStrokeOpacityChangeArgs(double opacity) const override;
    // Always sets the style and its dash pattern; None also clears the
    // thickness.
    EditArgs CreateBorderStyleChangeArgs(BorderStyle style) const override;
    // Sets the thickness only when it differs in single precision; a value
    // that is no finite number changes nothing.
    EditArgs CreateThicknessChangeArgs(double thickness) const override;
};

} // namespace Kestrova
