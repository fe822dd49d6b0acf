#pragma once

namespace Kestrova::Views::Workspace::Chrome::Menus {

// A menu the side-menu host shows: its width limits and the width the host
// gives it.
class ILeftSideMenu
{
public:
    virtual ~ILeftSideMenu() = default;

    // At least 0.
    virtual double MinimumMenuWidth() const = 0;
    // At least MinimumMenuWidth.
    virtual double DefaultMenuWidth() const = 0;
    virtual double CurrentMenuWidth() const = 0;
    virtual void SetCurrentMenuWidth(double value) = 0;
    virtual bool IsResizable() const = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
