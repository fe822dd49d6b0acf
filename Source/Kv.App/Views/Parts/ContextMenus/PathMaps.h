#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

namespace Kestrova {

// Ink: one colour, the fill's when it shows, else the outline's. Throws
// ArgumentNullException ("source") without an annotation.
class PathMap : public DataMapBase<Shared::Document::Markup::IDocumentPath>, public IStrokeable
{
public:
    explicit PathMap(std::shared_ptr<Shared::Document::Markup::IDocumentPath> source);

    // The colour the ink shows: its fill unless the fill is transparent.
    Shared::Types::Color::ColorComponents GetColor() const;

    double GetStrokeOpacity() const override;
    ColorBytes GetStrokeColor() const override;
    AnnotationEditArgsPtr CreateStrokeOpacityChangeArgs(double opacity) const override;
    AnnotationEditArgsPtr CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                      std::uint8_t blue) const override;
};

// Ink drawn with the highlighter.
class HighlightedPathMap final : public PathMap, public IHighlighted
{
public:
    using PathMap::PathMap;
};

} // namespace Kestrova
