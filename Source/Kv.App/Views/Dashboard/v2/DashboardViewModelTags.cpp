#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"
#include "Kv.App/Views/Dashboard/v2/Tags/TagsExtension.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QSet>

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2 {

namespace {

using Shared::Types::Async::SharedTask;

QSet<QString> TagNamesOf(const Files::FileViewItem& item)
{
    QSet<QString> names;
    if (const auto* tags = item.Tags())
        for (const auto& tag : *tags)
            names.insert(tag->Name());
    return names;
}

} // namespace

QString DashboardViewModel::CleanTagName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > MaxTagNameLength)
        return {};
    return trimmed;
}

void DashboardViewModel::SelectFileForTags(const FileItemPtr& item)
{
    SetSelectedFile(item);
}

void DashboardViewModel::ShowFileTagsDetail(const std::shared_ptr<Files::DashboardOnlineFileModel>& document)
{
    _tagsDetailChanged.Disconnect();
    _subscribedTagsDetail = document;
    SetValue(_selectedFileTagsDetail, document, "SelectedFileTagsDetail");
    if (document) {
        std::weak_ptr<DashboardViewModel> weak = weak_from_this();
        _tagsDetailChanged = document->PropertyChanged.Subscribe([weak](const QString& name) {
            if (auto self = weak.lock(); self && !self->_isDisposed)
                self->OnSelectedFileTagsDetailPropertyChanged(name);
        });
    }
    RefreshTagsList();
}

void DashboardViewModel::OnSelectedFileTagsDetailPropertyChanged(const QString& name)
{
    if (name == QLatin1String("MetadataDto"))
        RefreshTagsList();
}

void DashboardViewModel::UpdateSelectedTagCount()
{
    const auto count = std::count_if(_allTagsList.begin(), _allTagsList.end(), [](const Tags::TagPtr& t) { return t->IsSelected(); });
    SetValue(_selectedTagCount, static_cast<int>(count), "SelectedTagCount");
}

void DashboardViewModel::RefreshTagsList()
{
    if (!_selectedFileTagsDetail)
        return;
    const QList<Tags::TagPtr> all = _s.fileTagService->GetAllTags();
    for (const auto& tag : all) {
        const bool known = std::any_of(_allTagsList.begin(), _allTagsList.end(),
                                       [&tag](const Tags::TagPtr& t) { return t->Name() == tag->Name(); });
        if (!known)
            _allTagsList.Add(tag);
    }
    QSet<QString> carried;
    if (!_isMultiSelect) {
        carried = _selectedFileTagsDetail->MetadataDto().Tags;
    } else if (!_selectedFiles.IsEmpty()) {
        carried = TagNamesOf(*_selectedFiles[0]);
        for (int i = 1; i < _selectedFiles.Count(); ++i)
            carried.intersect(TagNamesOf(*_selectedFiles[i]));
    }
    for (const auto& tag : _allTagsList)
        tag->SetIsSelected(carried.contains(tag->Name()));
    UpdateSelectedTagCount();
}

SharedTask<void> DashboardViewModel::AddTagToDocument(QString name, QString documentId)
{
    auto self = shared_from_this();
    auto adding = _s.fileTagService->Add(name, documentId);
    const bool added = co_await std::move(adding);
    if (!added)
        co_return;
    const auto found = std::find_if(_allTagsList.begin(), _allTagsList.end(), [&name](const Tags::TagPtr& t) { return t->Name() == name; });
    if (found != _allTagsList.end()) {
        (*found)->SetIsSelected(true);
    } else {
        auto tag = std::make_shared<Tags::Tag>(name, Tags::TagType::Custom);
        tag->SetIsSelected(true);
        _allTagsList.Add(tag);
    }
    UpdateSelectedTagCount();
}

SharedTask<void> DashboardViewModel::RemoveTagFromDocument(QString name, QString documentId)
{
    auto self = shared_from_this();
    auto removing = _s.fileTagService->Remove(name, documentId);
    const bool removed = co_await std::move(removing);
    if (!removed)
        co_return;
    for (const auto& tag : _allTagsList)
        if (tag->Name() == name)
            tag->SetIsSelected(false);
    UpdateSelectedTagCount();
}

SharedTask<void> DashboardViewModel::DoAddFileTag(QString name)
{
    auto self = shared_from_this();
    if (!_selectedFileTagsDetail)
        co_return;
    // Sent as the service stores it: trimmed, never blank or overlong.
    name = CleanTagName(name);
    if (name.isEmpty())
        co_return;
    SetValue(_isAddingTag, true, "IsAddingTag");
    try {
        if (_isMultiSelect) {
            QList<SharedTask<void>> additions;
            for (const auto& item : _selectedFiles.ToList())
                if (item->File()->IsOnline() && !TagNamesOf(*item).contains(name))
                    additions.append(AddTagToDocument(name, item->File()->Id()));
            for (auto& addition : additions) {
                auto waiting = std::move(addition);
                co_await std::move(waiting);
            }
        } else {
            auto adding = AddTagToDocument(name, _selectedFileTagsDetail->MetadataDto().Id);
            co_await std::move(adding);
        }
    } catch (...) {
        SetValue(_isAddingTag, false, "IsAddingTag");
        throw;
    }
    SetValue(_isAddingTag, false, "IsAddingTag");
}

SharedTask<void> DashboardViewModel::DoDeleteFileTag(QString name)
{
    auto self = shared_from_this();
    if (!_selectedFileTagsDetail)
        co_return;
    if (name.isEmpty())
        co_return;
    SetValue(_isAddingTag, true, "IsAddingTag");
    try {
        if (_isMultiSelect) {
            QList<SharedTask<void>> removals;
            // Tags live on cloud documents only.
            for (const auto& item : _selectedFiles.ToList())
                if (item->File()->IsOnline() && TagNamesOf(*item).contains(name))
                    removals.append(RemoveTagFromDocument(name, item->File()->Id()));
            for (auto& removal : removals) {
                auto waiting = std::move(removal);
                co_await std::move(waiting);
            }
        } else {
            auto removing = RemoveTagFromDocument(name, _selectedFileTagsDetail->MetadataDto().Id);
            co_await std::move(removing);
        }
    } catch (...) {
        SetValue(_isAddingTag, false, "IsAddingTag");
        throw;
    }
    SetValue(_isAddingTag, false, "IsAddingTag");
}

void DashboardViewModel::DoAddMultipleFilesTag()
{
    if (_multiSelectFile1)
        Start(_multiSelectFile1->DoShowTagPanel(shared_from_this()), "show tags");
}

void DashboardViewModel::DoShowPreAddingTagsPrompt()
{
    QList<FileModelPtr> local;
    for (const auto& item : _selectedFiles)
        if (!item->File()->IsOnline())
            local.append(item->File());
    if (!local.isEmpty())
        Start(_s.modalService->ShowAddTagModal(local), "tag prompt");
}

void DashboardViewModel::DoCloseFileTagsDetail()
{
    SetValue(_selectedFileTagsDetail, std::shared_ptr<Files::DashboardOnlineFileModel>(), "SelectedFileTagsDetail");
}

void DashboardViewModel::OnTagAdded()
{
    // The service may raise off the UI thread; the chips change on it.
    std::weak_ptr<DashboardViewModel> weak = weak_from_this();
    _s.uiThreadService->Invoke(
        [weak] {
            auto self = weak.lock();
            if (!self || self->_isDisposed)
                return;
            for (const auto& tag : self->_s.fileTagService->TagsOverview()) {
                const auto found = std::find_if(self->_customTagsHeaderList.begin(), self->_customTagsHeaderList.end(),
                                                [&tag](const Tags::TagPtr& t) { return t->Name() == tag->Name(); });
                if (found != self->_customTagsHeaderList.end())
                    (*found)->SetCount(tag->Count());
                else
                    self->_customTagsHeaderList.Add(tag);
            }
        },
        false);
}

void DashboardViewModel::OnTagRemoved(const QList<QString>& names)
{
    std::weak_ptr<DashboardViewModel> weak = weak_from_this();
    _s.uiThreadService->Invoke(
        [weak, names] {
            auto self = weak.lock();
            if (!self || self->_isDisposed)
                return;
            for (const QString& name : names) {
                if (self->_s.fileTagService->GetTagCount(name) != 0)
                    continue;
                for (int i = self->_customTagsHeaderList.Count() - 1; i >= 0; --i)
                    if (self->_customTagsHeaderList[i]->Name() == name)
                        self->_customTagsHeaderList.RemoveAt(i);
            }
        },
        false);
}

} // namespace Kestrova::Views::Dashboard::v2
