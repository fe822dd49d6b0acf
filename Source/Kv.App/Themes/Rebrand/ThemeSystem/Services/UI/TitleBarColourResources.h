/*
 * Holds fixed sets of title bar colours, one set for each look, and pairs a light set with a dark
 * one. The members are const and public, so there are no setters and no change notices: other
 * colours mean a new object. The pair refers to its sets through shared pointers to const, which
 * lets several holders use one set.
 */
#pragma once

#include <QColor>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// The colours of one title bar and its caption buttons.
class TitleBarColourResources final
{
public:
    // All ten arguments have the same type, so two in the wrong order still compile. Bar colours
    // come first, then button colours, and backgrounds before foregrounds. Nothing is checked: a
    // default-constructed QColor is stored as the invalid colour it is.
    TitleBarColourResources(QColor barBackground, QColor barBackgroundInactive, QColor barForeground,
                            QColor barForegroundInactive, QColor buttonBackground, QColor buttonBackgroundInactive,
                            QColor buttonBackgroundHover, QColor buttonBackgroundPressed, QColor buttonForeground,
                            QColor buttonForegroundInactive)
        : BarBackgroundColour(barBackground)
        , BarBackgroundInactiveColour(barBackgroundInactive)
        , BarForegroundColour(barForeground)
        , BarForegroundInactiveColour(barForegroundInactive)
        , ButtonBackgroundColour(buttonBackground)
        , ButtonBackgroundInactiveColour(buttonBackgroundInactive)
        , ButtonBackgroundHoverColour(buttonBackgroundHover)
        , ButtonBackgroundPressedColour(buttonBackgroundPressed)
        , ButtonForegroundColour(buttonForeground)
        , ButtonForegroundInactiveColour(buttonForegroundInactive)
    {
    }

    const QColor BarBackgroundColour;
    const QColor BarBackgroundInactiveColour;
    const QColor BarForegroundColour;
    const QColor BarForegroundInactiveColour;
    const QColor ButtonBackgroundColour;
    const QColor ButtonBackgroundInactiveColour;
    // Hover and pressed states exist for the button background only; there is no matching
    // foreground.
    const QColor ButtonBackgroundHoverColour;
    const QColor ButtonBackgroundPressedColour;
    const QColor ButtonForegroundColour;
    const QColor ButtonForegroundInactiveColour;
};

// A light and a dark title bar.
class OperatingSystemTitleBarThemeColourResources final
{
public:
    // Throws ArgumentNullException ("light", "dark").
    OperatingSystemTitleBarThemeColourResources(std::shared_ptr<const TitleBarColourResources> light,
                                                std::shared_ptr<const TitleBarColourResources> dark);

    // Neither pointer is null once the constructor has returned. Being const they are copied even
    // when the pair is moved, so a moved-from pair keeps both.
    const std::shared_ptr<const TitleBarColourResources> Light;
    const std::shared_ptr<const TitleBarColourResources> Dark;
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
