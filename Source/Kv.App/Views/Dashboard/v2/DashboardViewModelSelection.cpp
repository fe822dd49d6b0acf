#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2 {

void DashboardViewModel::SelectDeselectFile(const FileItemPtr& item)
{
    if (!item)
        return;
    for (const auto& file : _files)
        if (file->IsSelected())
            file->SetIsSelected(false);
    if (_isMultiSelect) {
        if (item->IsMultiSelected()) {
            item->SetIsMultiSelected(false);
            SetSelectedFile(nullptr);
        } else {
            item->SetIsMultiSelected(true);
        }
        if (_selectedFiles.IsEmpty()) {
            SetIsMultiSelect(false);
            SetValue(_multiSelectFile1, item, "MultiSelectFile1");
        }
        SetValue(_lastSelectedFile, item, "LastSelectedFile");
        return;
    }
    if (_lastSelectedFile)
        _lastSelectedFile->SetIsSelected(false);
    item->SetIsSelected(true);
    SetValue(_lastSelectedFile, item, "LastSelectedFile");
    SetValue(_multiSelectFile1, item, "MultiSelectFile1");
    if (item == _selectedFile)
        item->OpenFileCommand.Execute(QVariant());
}

void DashboardViewModel::StartMultiSelect(const FileItemPtr& item)
{
    if (!item)
        return;
    if (_isMultiSelect) {
        SelectDeselectFile(item);
        return;
    }
    item->SetIsMultiSelected(!item->IsMultiSelected());
    if (_selectedFile)
        _selectedFile->SetIsMultiSelected(true);
    else
        SetSelectedFile(item);
    SetValue(_lastSelectedFile, item, "LastSelectedFile");
    SetIsMultiSelect(true);
}

void DashboardViewModel::StartShiftMultiSelect(const FileItemPtr& item)
{
    if (!item)
        return;
    if (!_lastSelectedFile) {
        SelectDeselectFile(item);
        return;
    }
    const int a = _files.IndexOf(_lastSelectedFile);
    const int b = _files.IndexOf(item);
    const int first = std::max(0, std::min(a, b));
    const int last = std::max(a, b);
    for (const auto& selected : _selectedFiles.ToList())
        selected->SetIsMultiSelected(false);
    for (int i = first; i <= last && i < _files.Count(); ++i)
        _files[i]->SetIsMultiSelected(true);
    SetIsMultiSelect(true);
    SyncIsFileSelected();
}

void DashboardViewModel::SyncIsFileSelected()
{
    SetValue(_isFileSelected, _selectedFile != nullptr || !_selectedFiles.IsEmpty(), "IsFileSelected");
}

void DashboardViewModel::OnFileItemPropertyChanged(const FileItemPtr& item, const QString& name)
{
    if (name != QLatin1String("IsMultiSelected"))
        return;
    if (item->IsMultiSelected()) {
        if (!_selectedFiles.Contains(item))
            _selectedFiles.Add(item);
        return;
    }
    _selectedFiles.Remove(item);
    SyncIsFileSelected();
}

void DashboardViewModel::OnSelectedFilesChanged()
{
    if (_isDisposed)
        return;
    RecomputeSelectAll();
    _selectedThumbnailFiles.Clear();
    if (_selectedFiles.IsEmpty()) {
        for (const auto& file : _files)
            if (file->IsMultiSelected())
                file->SetIsMultiSelected(false);
        SetIsMultiSelect(false);
        SetSelectedFile(nullptr);
        SetValue(_multiSelectFile1, FileItemPtr(), "MultiSelectFile1");
        SetValue(_multiSelectFile2, FileItemPtr(), "MultiSelectFile2");
        SetValue(_multiSelectFile3, FileItemPtr(), "MultiSelectFile3");
    } else {
        const int shown = std::min(3, _selectedFiles.Count());
        for (int i = shown - 1; i >= 0; --i)
            _selectedThumbnailFiles.Add(_selectedFiles[i]);
        auto slot = [this](int i) { return i < _selectedThumbnailFiles.Count() ? _selectedThumbnailFiles[i] : FileItemPtr(); };
        SetValue(_multiSelectFile1, slot(0), "MultiSelectFile1");
        SetValue(_multiSelectFile2, slot(1), "MultiSelectFile2");
        SetValue(_multiSelectFile3, slot(2), "MultiSelectFile3");
    }
    // Every local file model is offline and every cloud one online.
    const auto isLocal = [](const FileItemPtr& i) { return !i->File()->IsOnline(); };
    const auto isCloud = [](const FileItemPtr& i) { return i->File()->IsOnline(); };
    SetValue(_isShowAllLocalFiles, std::all_of(_selectedFiles.begin(), _selectedFiles.end(), isLocal), "IsShowAllLocalFiles");
    SetValue(_isShowAllCloudFiles, std::all_of(_selectedFiles.begin(), _selectedFiles.end(), isCloud), "IsShowAllCloudFiles");
    SetValue(_isShowSingleCloudFile, _selectedFiles.Count() <= 1 && _isShowAllCloudFiles, "IsShowSingleCloudFile");
    SetValue(_isSingleFileMultiselect, (_isMultiSelect && _selectedFiles.Count() == 1) || (!_isMultiSelect && _selectedFile),
             "IsSingleFileMultiselect");
}

} // namespace Kestrova::Views::Dashboard::v2
