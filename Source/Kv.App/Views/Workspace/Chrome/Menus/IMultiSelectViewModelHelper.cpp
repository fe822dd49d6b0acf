/*
 * Changes a menu's marks, anchor and range state through the two interfaces, keeping no state of
 * its own. Apart from DoRangeSelect, each function ends with SyncMultiSelectProperties, which must
 * come after the marks are set because MultiSelectMenuViewModel recounts them there and ends the
 * mode at 0.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModel.h"

#include <algorithm>

namespace Kestrova::Views::Workspace::Chrome::Menus::IMultiSelectViewModelHelper {

void HandleMultiSelection(IMultiSelectViewModel& viewModel, IMultiSelectItem& item)
{
    viewModel.SetIsMultiSelectingMode(true);
    item.SetIsMultiSelected(!item.IsMultiSelected());
    // Unmarking an item leaves the anchor as it was, even if this item is the anchor.
    if (item.IsMultiSelected())
        viewModel.SetLastRangeSelectedItem(&item);
    viewModel.SyncMultiSelectProperties();
}

void StartShiftRangeSelect(IMultiSelectViewModel& viewModel, IMultiSelectItem& item)
{
    viewModel.SetIsMultiSelectingMode(true);
    item.SetIsMultiSelected(true);
    if (auto* anchor = viewModel.LastRangeSelectedItem()) {
        const auto items = viewModel.Items();
        const auto from = items.indexOf(anchor);
        const auto to = items.indexOf(&item);
        // indexOf gives -1 for an item not in the list; then only the clicked item is marked.
        if (from >= 0 && to >= 0) {
            // Works in both directions: an anchor at 4 and an item at 1 mark 1 to 4.
            for (auto i = std::min(from, to); i <= std::max(from, to); ++i)
                items[i]->SetIsMultiSelected(true);
        }
    } else {
        viewModel.SetLastRangeSelectedItem(&item);
    }
    viewModel.SyncMultiSelectProperties();
}

void DoToggleMultiSelectMode(IMultiSelectViewModel& viewModel)
{
    viewModel.SetIsMultiSelectingMode(!viewModel.IsMultiSelectingMode());
    if (viewModel.IsMultiSelectingMode()) {
        // Turning the mode off skips this and leaves the existing marks in place.
        if (auto* selected = viewModel.SelectedItem())
            selected->SetIsMultiSelected(true);
    }
    viewModel.SyncMultiSelectProperties();
}

void DoRangeSelect(IMultiSelectViewModel& viewModel)
{
    viewModel.SetIsMultiSelectingMode(true);
    // No sync here: with nothing marked yet, it would end the mode just turned on.
    viewModel.SetRangeSelectState(RangeSelectState::First);
}

void DoSelectAll(IMultiSelectViewModel& viewModel)
{
    viewModel.SetRangeSelectState(RangeSelectState::None);
    viewModel.SetLastRangeSelectedItem(nullptr);
    viewModel.SetIsMultiSelectingMode(true);
    for (auto* item : viewModel.Items())
        item->SetIsMultiSelected(true);
    viewModel.SyncMultiSelectProperties();
}

void DoSelectNone(IMultiSelectViewModel& viewModel)
{
    viewModel.SetRangeSelectState(RangeSelectState::None);
    viewModel.SetLastRangeSelectedItem(nullptr);
    viewModel.SetIsMultiSelectingMode(false);
    for (auto* item : viewModel.Items())
        item->SetIsMultiSelected(false);
    viewModel.SyncMultiSelectProperties();
}

void DoInvertSelect(IMultiSelectViewModel& viewModel)
{
    viewModel.SetRangeSelectState(RangeSelectState::None);
    viewModel.SetLastRangeSelectedItem(nullptr);
    // The mode is not switched on here; inverting a fully marked menu leaves 0 marks, so the sync
    // ends it.
    for (auto* item : viewModel.Items())
        item->SetIsMultiSelected(!item->IsMultiSelected());
    viewModel.SyncMultiSelectProperties();
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus::IMultiSelectViewModelHelper
