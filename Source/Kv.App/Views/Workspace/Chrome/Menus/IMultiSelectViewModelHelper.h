#pragma once

namespace Kestrova::Views::Workspace::Chrome::Menus {

class IMultiSelectItem;
class IMultiSelectViewModel;

// The multi-selection gestures and commands every menu shares.
namespace IMultiSelectViewModelHelper {

// Mode on; the item toggled, and the anchor when now selected.
void HandleMultiSelection(IMultiSelectViewModel& viewModel, IMultiSelectItem& item);
// Mode on; the item and, with an anchor, every item between it and the
// anchor selected (the anchor stays); without one the item becomes it.
void StartShiftRangeSelect(IMultiSelectViewModel& viewModel, IMultiSelectItem& item);
// Mode flipped; turned on, the single selection joins it.
void DoToggleMultiSelectMode(IMultiSelectViewModel& viewModel);
void DoRangeSelect(IMultiSelectViewModel& viewModel);
void DoSelectAll(IMultiSelectViewModel& viewModel);
void DoSelectNone(IMultiSelectViewModel& viewModel);
void DoInvertSelect(IMultiSelectViewModel& viewModel);

} // namespace IMultiSelectViewModelHelper

} // namespace Kestrova::Views::Workspace::Chrome::Menus
