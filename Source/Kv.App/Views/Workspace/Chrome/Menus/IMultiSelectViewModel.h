#pragma once

#include "Kv.App/Enums.h"

#include <QList>

namespace Kestrova::Views::Workspace::Chrome::Menus {

class IMultiSelectItem;

// A menu with a multi-selection as its selection helper drives it.
class IMultiSelectViewModel
{
public:
    virtual ~IMultiSelectViewModel() = default;
    virtual bool IsMultiSelectingMode() const = 0;
    virtual void SetIsMultiSelectingMode(bool value) = 0;
    // The single selection, or none.
    virtual IMultiSelectItem* SelectedItem() const = 0;
    // The anchor of a range, or none.
    virtual IMultiSelectItem* LastRangeSelectedItem() const = 0;
    // Throws InvalidCastException for an item of another menu.
    virtual void SetLastRangeSelectedItem(IMultiSelectItem* value) = 0;
    // A copy, in the menu's order.
    virtual QList<IMultiSelectItem*> Items() const = 0;
    virtual RangeSelectState GetRangeSelectState() const = 0;
    virtual void SetRangeSelectState(RangeSelectState value) = 0;
    // After every change of the selection.
    virtual void SyncMultiSelectProperties() = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
