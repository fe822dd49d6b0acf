#pragma once

namespace Kestrova::Views::Workspace::Chrome::Menus {

// An entry that takes part in a menu's multi-selection.
class IMultiSelectItem
{
public:
    virtual ~IMultiSelectItem() = default;
    virtual bool IsMultiSelected() const = 0;
    virtual void SetIsMultiSelected(bool value) = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
