#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace Kestrova::Views::Workspace::Chrome::Menus {

// The multi-selection state a side menu of Item entries keeps for the
// selection helper: the mode, the range anchor, the range state and the
// count of marked entries. The menu gives its entries and its single
// selection; after every change of the marks the count is taken again, the
// mode ends with the last mark and the menu hears of it to refresh what
// depends on the marks. UI thread.
template <typename Item>
class MultiSelectMenuViewModel : public Shared::Foundation::NotifyBase2, public IMultiSelectViewModel
{
public:
    using ItemPtr = std::shared_ptr<Item>;
    using ItemList = Shared::Types::Collections::ObservableCollection<ItemPtr>;

    // The menu's entries, in its order.
    virtual const ItemList& ViewItems() const = 0;
    int32_t MultiSelectedCount() const { return _multiSelectedCount; }

    bool IsMultiSelectingMode() const override { return _isMultiSelectingMode; }
    void SetIsMultiSelectingMode(bool value) override { SetValue(_isMultiSelectingMode, value, "IsMultiSelectingMode"); }
    IMultiSelectItem* LastRangeSelectedItem() const override { return _lastRangeSelected; }
    void SetLastRangeSelectedItem(IMultiSelectItem* value) override
    {
        if (!value) {
            _lastRangeSelected = nullptr;
            return;
        }
        auto* item = dynamic_cast<Item*>(value);
        if (!item)
            throw Shared::Diagnostics::InvalidCastException(_foreignAnchorMessage);
        _lastRangeSelected = item;
    }
    QList<IMultiSelectItem*> Items() const override
    {
        QList<IMultiSelectItem*> items;
        for (const auto& item : ViewItems())
            items.append(item.get());
        return items;
    }
    RangeSelectState GetRangeSelectState() const override { return _rangeSelectState; }
    void SetRangeSelectState(RangeSelectState value) override { SetValue(_rangeSelectState, value, "RangeSelectState"); }
    void SyncMultiSelectProperties() final
    {
        SetValue(_multiSelectedCount, CountMultiSelected(), "MultiSelectedCount");
        if (_multiSelectedCount == 0)
            SetIsMultiSelectingMode(false);
        OnMultiSelectionSynced();
    }

protected:
    // foreignAnchorMessage: what setting another menu's entry as the anchor
    // throws.
    explicit MultiSelectMenuViewModel(QString foreignAnchorMessage) : _foreignAnchorMessage(std::move(foreignAnchorMessage)) {}

    // The marked entries; a menu that counts only some of them says so.
    virtual int32_t CountMultiSelected() const
    {
        const auto& items = ViewItems();
        return static_cast<int32_t>(
            std::count_if(items.begin(), items.end(), [](const ItemPtr& item) { return item && item->IsMultiSelected(); }));
    }
    // After the count and the mode are brought up to date.
    virtual void OnMultiSelectionSynced() {}
    // An entry leaving the menu is no longer the anchor.
    void ForgetAnchor(const Item* item)
    {
        if (item && item == _lastRangeSelected)
            _lastRangeSelected = nullptr;
    }

private:
    QString _foreignAnchorMessage;
    Item* _lastRangeSelected = nullptr;
    bool _isMultiSelectingMode = false;
    RangeSelectState _rangeSelectState = RangeSelectState::None;
    int32_t _multiSelectedCount = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
