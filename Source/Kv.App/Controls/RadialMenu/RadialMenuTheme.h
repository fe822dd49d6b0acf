/*
 * A plain holder of values: the colours go in once through the constructor and come out as copies
 * through the getters. Another theme means another object, since nothing can be altered after
 * construction. No change is signalled here, so a control that keeps a colour it has read must
 * read again to follow a new theme.
 */
#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

namespace Kestrova::Controls::RadialMenu {

using Shared::Types::Color::ColorComponents;

// The radial tool menu's twelve colours; immutable.
class RadialMenuTheme
{
public:
    // All parameters share one type, so the compiler cannot notice two swapped arguments. The
    // order is five outer colours, two inner ones, the icon's, three for the collapsed state, then
    // the highlight.
    RadialMenuTheme(ColorComponents outerBackground, ColorComponents outerForeground, ColorComponents outerHover,
                    ColorComponents outerDivider, ColorComponents outerBorder, ColorComponents innerBackground,
                    ColorComponents innerLogo, ColorComponents iconForeground, ColorComponents collapsedBackground,
                    ColorComponents collapsedForeground, ColorComponents collapsedBorder, ColorComponents highlightColor)
        : _outerBackground(outerBackground), _outerForeground(outerForeground), _outerHover(outerHover),
          _outerDivider(outerDivider), _outerBorder(outerBorder), _innerBackground(innerBackground),
          _innerLogo(innerLogo), _iconForeground(iconForeground), _collapsedBackground(collapsedBackground),
          _collapsedForeground(collapsedForeground), _collapsedBorder(collapsedBorder), _highlightColor(highlightColor)
    {
    }

    ColorComponents OuterBackground() const { return _outerBackground; }
    ColorComponents OuterForeground() const { return _outerForeground; }
    ColorComponents OuterHover() const { return _outerHover; }
    ColorComponents OuterDivider() const { return _outerDivider; }
    ColorComponents OuterBorder() const { return _outerBorder; }
    ColorComponents InnerBackground() const { return _innerBackground; }
    ColorComponents InnerLogo() const { return _innerLogo; }
    ColorComponents IconForeground() const { return _iconForeground; }
    ColorComponents CollapsedBackground() const { return _collapsedBackground; }
    ColorComponents CollapsedForeground() const { return _collapsedForeground; }
    ColorComponents CollapsedBorder() const { return _collapsedBorder; }
    ColorComponents HighlightColor() const { return _highlightColor; }

private:
    // Const members rule out assignment, though copy construction still works. Members are
    // initialised in this order of declaration, so keep the constructor's list in step when adding
    // one.
    const ColorComponents _outerBackground;
    const ColorComponents _outerForeground;
    const ColorComponents _outerHover;
    const ColorComponents _outerDivider;
    const ColorComponents _outerBorder;
    const ColorComponents _innerBackground;
    const ColorComponents _innerLogo;
    const ColorComponents _iconForeground;
    const ColorComponents _collapsedBackground;
    const ColorComponents _collapsedForeground;
    const ColorComponents _collapsedBorder;
    const ColorComponents _highlightColor;
};

} // namespace Kestrova::Controls::RadialMenu
