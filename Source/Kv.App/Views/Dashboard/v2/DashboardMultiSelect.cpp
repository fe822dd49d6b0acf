/*
 * Changes the marks of multi-selected files together with the view model's multi-selection flag.
 * The functions keep no state of their own, and those that change many marks work on a copied
 * list.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardMultiSelect.h"

#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"

namespace Kestrova::Views::Dashboard::v2 {

void DashboardMultiSelect::SelectAllToggle(DashboardViewModel& viewModel)
{
    // A copy: marking a file may move the shown list.
    const auto files = viewModel.Files().ToList();
    int marked = 0;
    for (const auto& file : files)
        marked += file->IsMultiSelected() ? 1 : 0;
    // With 3 of 5 files marked, the rest get marked; with 5 of 5, all are cleared. An empty list
    // counts as 0 of 0 and lands here, so front() below always has a file.
    if (marked == files.size()) {
        for (const auto& file : files)
            file->SetIsMultiSelected(false);
    } else {
        if (!viewModel.SelectedFile())
            viewModel.SetSelectedFile(files.front());
        for (const auto& file : files)
            file->SetIsMultiSelected(true);
    }
    viewModel.SetIsMultiSelect(!viewModel.SelectedFiles().IsEmpty());
}

bool DashboardMultiSelect::CheckBoxPressed(DashboardViewModel& viewModel, const std::shared_ptr<Files::FileViewItem>& item,
                                           Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier))
        return false;
    // A box without a file starts nothing, yet the press still counts as handled.
    if (item)
        viewModel.StartMultiSelect(item);
    return true;
}

void DashboardMultiSelect::EndMultiSelect(DashboardViewModel& viewModel)
{
    // A copy: each cleared mark takes its file out of the selection.
    const auto selected = viewModel.SelectedFiles().ToList();
    for (const auto& file : selected)
        file->SetIsMultiSelected(false);
    viewModel.SetIsMultiSelect(false);
}

} // namespace Kestrova::Views::Dashboard::v2
