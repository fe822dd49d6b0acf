/*
 * Wraps a TextHighlight and forwards geometry and colour to it, so the selection keeps no second
 * copy of that state. Only the dark-page switch is its own, and Draw reads it on each call.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Graphics/TextGraphicBase.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

// The live text selection: a multiplied highlight, with a faint white copy
// so that it shows on dark pages too.
class TextSelection final : public IVectorGraphic, public ITextBasedGraphic
{
public:
    TextSelection();

    Types::Geometry::Rectangle2D Bounds() const override { return _textHighlight.Bounds(); }
    Types::Geometry::Matrix2D Matrix() const override { return _textHighlight.Matrix(); }
    const std::optional<QList<Types::Geometry::TextQuad2D>>& Regions() const override { return _textHighlight.Regions(); }
    void SetRegions(std::optional<QList<Types::Geometry::TextQuad2D>> value) override
    {
        _textHighlight.SetRegions(std::move(value));
    }
    // Needed after SetRegions, which passes the quads on but does not refresh the box that Bounds
    // returns.
    void UpdateBounds() override { _textHighlight.UpdateBounds(); }
    Types::Color::ColorComponents Color() const { return _textHighlight.Color(); }
    void SetColor(Types::Color::ColorComponents value) { _textHighlight.SetColor(value); }
    bool EnableDarkBackgroundSupport() const { return _enableDarkBackgroundSupport; }
    void SetEnableDarkBackgroundSupport(bool value) { _enableDarkBackgroundSupport = value; }

    QList<std::shared_ptr<Elements::IVectorElement2D>> Draw() const override;

private:
    // Held as a member because TextHighlight is final. Its blend mode and matrix setter are not
    // exposed, so users of the selection can't change either.
    TextHighlight _textHighlight;
    bool _enableDarkBackgroundSupport = true;
};

} // namespace Kestrova::Shared::Document::Geometry::Graphics
