#pragma once

#include <Qt>

#include <memory>

namespace Kestrova::Views::Dashboard::v2 {

class DashboardViewModel;
namespace Files {
class FileViewItem;
}

// The select-all toggle and a tile's check box, over the home screen's
// view model.
class DashboardMultiSelect
{
public:
    // Marks every shown file, or clears them all when all are marked
    // already; multi-selection then follows whether any file is marked.
    static void SelectAllToggle(DashboardViewModel& viewModel);
    // Starts multi-selection with the box's file and answers true; with
    // Shift held answers false and leaves the press to the tile (a range).
    static bool CheckBoxPressed(DashboardViewModel& viewModel, const std::shared_ptr<Files::FileViewItem>& item,
                                Qt::KeyboardModifiers modifiers);
    // Clears the mark of every multi-selected file and ends multi-selection.
    static void EndMultiSelect(DashboardViewModel& viewModel);
};

} // namespace Kestrova::Views::Dashboard::v2
