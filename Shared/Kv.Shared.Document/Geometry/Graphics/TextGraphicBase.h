/*
 * Holds what every text mark shares (quads, a matrix and a stored bounding box) and declares the
 * concrete marks that turn those quads into vector elements. A caller hands over quads with
 * SetRegions, and a mark's Draw builds its elements from them and from the mark's own colour and
 * stroke values. The setters in this header only store their value. Bounds are kept apart from
 * regions: ComputeBounds derives a box from a list of quads without changing the mark, and a
 * subclass overrides it where the quads' boxes don't describe what it draws.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/ITextBasedGraphic.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

namespace Kestrova::Shared::Document::Geometry::Elements {
// The declaration is enough for a shared_ptr return type; a source file that works on the path
// itself has to include Path2D.h.
class Path2D;
}

namespace Kestrova::Shared::Document::Geometry::Graphics {

// The marks of text review: drawn in page space, one figure per quad in
// Regions order.
class TextGraphicBase : public IVectorGraphic, public ITextBasedGraphic
{
public:
    // Returns the stored box without computing anything. SetRegions and SetMatrix leave it as it
    // was, so after either call it still describes the earlier state until UpdateBounds runs.
    Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    Types::Geometry::Matrix2D Matrix() const override { return _matrix; }
    void SetMatrix(const Types::Geometry::Matrix2D& value) { _matrix = value; }
    // A reference to the member itself: a later SetRegions changes what the caller sees through
    // it, and it must not outlive the mark.
    const std::optional<QList<Types::Geometry::TextQuad2D>>& Regions() const override { return _regions; }
    void SetRegions(std::optional<QList<Types::Geometry::TextQuad2D>> value) override { _regions = std::move(value); }
    void UpdateBounds() override;

    // The union of the quads' boxes; empty for none.
    virtual Types::Geometry::Rectangle2D ComputeBounds(const QList<Types::Geometry::TextQuad2D>& regions) const;

protected:
    // Gives drawing code one case to handle, since unset regions and an empty list both come back
    // as an empty list.
    QList<Types::Geometry::TextQuad2D> RegionList() const { return _regions.value_or(QList<Types::Geometry::TextQuad2D>()); }
    static std::shared_ptr<Elements::Path2D> NewPath();

private:
    Types::Geometry::Rectangle2D _bounds;
    Types::Geometry::Matrix2D _matrix;
    std::optional<QList<Types::Geometry::TextQuad2D>> _regions;
};

// A filled quad per fragment.
class TextHighlight final : public TextGraphicBase
{
public:
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }
    Types::Geometry::Enumerations::BlendMode2D BlendMode() const { return _blendMode; }
    void SetBlendMode(Types::Geometry::Enumerations::BlendMode2D value) { _blendMode = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    Types::Color::ColorComponents _color;
    // Normal unless a user of the highlight chooses otherwise; TextSelection switches its own to
    // Multiply.
    Types::Geometry::Enumerations::BlendMode2D _blendMode = Types::Geometry::Enumerations::BlendMode2D::Normal;
};

// A stroke along each base line; bounds are the strokes'.
class TextUnderline final : public TextGraphicBase
{
public:
    Types::Numerics::UFloat Thickness() const { return _thickness; }
    void SetThickness(Types::Numerics::UFloat value) { _thickness = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;
    // Overridden because a stroke on the base line can reach outside the quad. TextStrikeout has
    // no such override and keeps the union of the quads' boxes.
    Types::Geometry::Rectangle2D ComputeBounds(const QList<Types::Geometry::TextQuad2D>& regions) const override;

private:
    Types::Numerics::UFloat _thickness;
    Types::Color::ColorComponents _color;
};

// A stroke through the middle of each fragment's height.
class TextStrikeout final : public TextGraphicBase
{
public:
    Types::Numerics::UFloat Thickness() const { return _thickness; }
    void SetThickness(Types::Numerics::UFloat value) { _thickness = value; }
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    Types::Numerics::UFloat _thickness;
    Types::Color::ColorComponents _color;
};

// A dashed outline with a faint fill of the colour.
class TextRedactionPreview final : public TextGraphicBase
{
public:
    Types::Color::ColorComponents Color() const { return _color; }
    void SetColor(Types::Color::ColorComponents value) { _color = value; }
    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    Types::Color::ColorComponents _color;
    Types::Numerics::UFloat _thickness{1.5F};
    // Neither the dashes nor the thickness has a setter, so previews can differ in colour, regions
    // and matrix but not in outline style.
    QList<double> _dashStyle{3, 3};
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
