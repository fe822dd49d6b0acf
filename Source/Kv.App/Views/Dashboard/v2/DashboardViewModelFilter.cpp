#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.DataModel/Enumerations/DashboardDocumentSortOptionsExtensions.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Kestrova::Views::Dashboard::v2 {

namespace {

using Tags::TagType;
using FilterItemPtr = DashboardViewModel::FileItemPtr;

bool HasTagNamed(const Files::FileViewItem& item, const QString& name)
{
    const auto* tags = item.Tags();
    if (!tags)
        return false;
    return std::any_of(tags->begin(), tags->end(), [&name](const Tags::TagPtr& tag) { return tag && tag->Name() == name; });
}

// The positions (into sequence) of one longest increasing run of values.
std::vector<int> LongestIncreasingRun(const std::vector<int>& sequence)
{
    std::vector<int> tails;       // index into sequence of the smallest tail per length
    std::vector<int> previous(sequence.size(), -1);
    for (int i = 0; i < static_cast<int>(sequence.size()); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                   [&sequence](int index, int value) { return sequence[index] < value; });
        if (at != tails.begin())
            previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<int> run;
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[i])
        run.push_back(i);
    std::reverse(run.begin(), run.end());
    return run;
}

} // namespace

Comparers::FileComparer DashboardViewModel::MakeComparer() const
{
    Comparers::FileComparer comparer(_s.packageService);
    comparer.SetOption(_selectedSortOption);
    return comparer;
}

bool DashboardViewModel::MatchesTagFilter(const FileItemPtr& item) const
{
    return item && HasTagNamed(*item, _searchText);
}

bool DashboardViewModel::MatchesFilter(const FileItemPtr& item) const
{
    if (!item)
        return false;
    const bool searched = item->File()->Name().contains(_searchText, Qt::CaseInsensitive) || MatchesTagFilter(item);
    if (!searched)
        return false;
    return !_isCloudFilesSelected || item->File()->IsOnline();
}

bool DashboardViewModel::KeepsCustomTags(const FileItemPtr& item) const
{
    return std::any_of(_filterCustomTags.begin(), _filterCustomTags.end(),
                       [&item](const Tags::TagPtr& tag) { return HasTagNamed(*item, tag->Name()); });
}

void DashboardViewModel::InsertSorted(const FileItemPtr& item)
{
    _files.Insert(GetIndex(item), item);
}

void DashboardViewModel::RecomputeSelectAll()
{
    const bool all = std::all_of(_files.begin(), _files.end(), [](const FileItemPtr& item) { return item->IsMultiSelected(); });
    SetValue(_isSelectAllOn, all, "IsSelectAllOn");
}

void DashboardViewModel::ApplyCandidates(const QList<FileItemPtr>& candidates, bool checkTagType)
{
    // Single removals and insertions at the sorted place, never a reset: a
    // bound view keeps its scroll place and animates each row.
    for (int i = _files.Count() - 1; i >= 0; --i)
        if (!MatchesFilter(_files[i]))
            _files.RemoveAt(i);
    std::unordered_set<const Files::FileViewItem*> shown;
    for (const auto& item : _files)
        shown.insert(item.get());
    const TagType type = _selectedFilterTag ? _selectedFilterTag->Type() : TagType::All;
    std::unordered_set<const Files::FileViewItem*> chosen;
    for (const auto& candidate : candidates) {
        chosen.insert(candidate.get());
        if (shown.contains(candidate.get()))
            continue;
        if (checkTagType && !candidate->File()->IsTagType(type))
            continue;
        InsertSorted(candidate);
        shown.insert(candidate.get());
    }
    for (int i = _files.Count() - 1; i >= 0; --i)
        if (!chosen.contains(_files[i].get()))
            _files.RemoveAt(i);
    RecomputeSelectAll();
}

void DashboardViewModel::FilterFiles(const std::optional<QList<FileItemPtr>>& candidates)
{
    QList<FileItemPtr> chosen;
    if (candidates) {
        chosen = *candidates;
    } else {
        for (const auto& item : _allFiles)
            if (MatchesFilter(item))
                chosen.append(item);
    }
    ApplyCandidates(chosen, true);
}

void DashboardViewModel::OnFilterTagsChanged()
{
    if (_isDisposed)
        return;
    if (!_filterCustomTags.IsEmpty()) {
        // The search and the cloud switch hold under custom tags as well.
        QList<FileItemPtr> candidates;
        for (const auto& item : _allFiles)
            if (KeepsCustomTags(item) && MatchesFilter(item))
                candidates.append(item);
        ApplyCandidates(candidates, false);
        return;
    }
    for (const auto& item : _allFiles)
        if (!_files.Contains(item) && MatchesFilter(item))
            InsertSorted(item);
}

void DashboardViewModel::ExecuteFilterFilesByDefaultTag(const Tags::TagPtr& tag)
{
    DoFilterFilesByDefaultTag(tag);
}

void DashboardViewModel::ExecuteFilterFilesByCustomTag(const Tags::TagPtr& tag)
{
    DoFilterFilesByCustomTag(tag);
}

void DashboardViewModel::DoFilterFilesByDefaultTag(const Tags::TagPtr& tag)
{
    // Refused here, logged: a throw would cross the views' event dispatch.
    if (!tag || tag->Type() == TagType::Custom) {
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Invalid tag type"))
            .WithProperty(QStringLiteral("Tag"), tag ? tag->Name() : QString())
            .Write();
        return;
    }
    SetValue(_selectedFilterTag, tag, "SelectedFilterTag");
    for (const auto& custom : _customTagsHeaderList)
        if (custom->IsSelected())
            custom->SetIsSelected(false);
    _filterCustomTags.Clear();
    // The search box's text still filters: a tag (or a re-sort, which
    // comes through here) narrows what the search shows, never widens it.
    QList<FileItemPtr> candidates;
    for (const auto& item : _allFiles)
        if ((tag->Type() == TagType::All || item->File()->IsTagType(tag->Type())) && MatchesFilter(item))
            candidates.append(item);
    FilterFiles(candidates);
}

void DashboardViewModel::DoFilterFilesByCustomTag(const Tags::TagPtr& tag)
{
    if (!tag)
        return;
    if (tag->IsSelected()) {
        SetValue(_selectedFilterTag, tag, "SelectedFilterTag");
        const bool present = std::any_of(_filterCustomTags.begin(), _filterCustomTags.end(),
                                         [&tag](const Tags::TagPtr& t) { return t->Name() == tag->Name(); });
        if (!present)
            _filterCustomTags.Add(tag);
        for (const auto& standard : _defaultTagsHeaderList) {
            if (standard->IsSelected()) {
                standard->SetIsSelected(false);
                break;
            }
        }
        return;
    }
    for (int i = _filterCustomTags.Count() - 1; i >= 0; --i)
        if (_filterCustomTags[i]->Name() == tag->Name())
            _filterCustomTags.RemoveAt(i);
    if (_filterCustomTags.IsEmpty())
        if (auto all = DefaultTag(TagType::All))
            all->SetIsSelected(true);
}

int DashboardViewModel::GetIndex(const FileItemPtr& item) const
{
    const auto comparer = MakeComparer();
    int low = 0;
    int high = _files.Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (comparer.Compare(_files[middle]->File(), item->File()) >= 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void DashboardViewModel::SortFiles()
{
    const auto comparer = MakeComparer();
    // Two files that each answer "before" the other (two cloud documents by
    // location) are equal here, so the order is strict and such pairs keep
    // their places, as adjacent swaps would leave them.
    auto before = [&comparer](const FileItemPtr& a, const FileItemPtr& b) {
        return comparer.Compare(a->File(), b->File()) < 0 && comparer.Compare(b->File(), a->File()) > 0;
    };
    QList<FileItemPtr> target = _files.ToList();
    std::stable_sort(target.begin(), target.end(), before);

    std::unordered_map<const Files::FileViewItem*, int> rank;
    for (int i = 0; i < target.size(); ++i)
        rank[target[i].get()] = i;
    std::vector<int> ranks;
    ranks.reserve(static_cast<std::size_t>(_files.Count()));
    for (const auto& item : _files)
        ranks.push_back(rank[item.get()]);
    // The longest run already in order stays; every other file moves once.
    std::vector<bool> placed(static_cast<std::size_t>(target.size()), false);
    for (const int position : LongestIncreasingRun(ranks))
        placed[static_cast<std::size_t>(ranks[static_cast<std::size_t>(position)])] = true;
    for (int t = 0; t < target.size(); ++t) {
        if (placed[static_cast<std::size_t>(t)])
            continue;
        const int current = _files.IndexOf(target[t]);
        int destination = 0;
        if (t > 0) {
            const int predecessor = _files.IndexOf(target[t - 1]);
            destination = current < predecessor ? predecessor : predecessor + 1;
        }
        if (current != destination)
            _files.Move(current, destination);
        placed[static_cast<std::size_t>(t)] = true;
    }

    if (!_selectedFilterTag)
        FilterFiles();
    else if (_selectedFilterTag->Type() == TagType::Custom)
        DoFilterFilesByCustomTag(_selectedFilterTag);
    else
        DoFilterFilesByDefaultTag(_selectedFilterTag);
}

void DashboardViewModel::DoSortFileWithOption(SortOptions option)
{
    if (option == _selectedSortOption)
        option = Enumerations::DashboardDocumentSortOptionsExtensions::Invert(option);
    SetSelectedSortOption(option);
}

void DashboardViewModel::OnFileModelPropertyChanged(const FileModelPtr& model, const QString& name)
{
    const bool dated = (name == QLatin1String("LastAccessed") && _selectedSortOption == SortOptions::LastOpenedByMe) ||
                       (name == QLatin1String("LastModified") && _selectedSortOption == SortOptions::LastModified) ||
                       (name == QLatin1String("LastModifiedByMe") && _selectedSortOption == SortOptions::LastModifiedByMe);
    if (!dated)
        return;
    std::weak_ptr<DashboardViewModel> weak = weak_from_this();
    // Models may change on any thread; Files changes on the UI thread.
    _s.uiThreadService->Invoke(
        [weak, model] {
            auto self = weak.lock();
            if (!self || self->_isDisposed)
                return;
            auto& files = self->_files;
            const auto found = std::find_if(files.begin(), files.end(), [&model](const FileItemPtr& i) { return i->File() == model; });
            if (found == files.end() || !self->MatchesFilter(*found))
                return;
            const FileItemPtr item = *found;
            const int current = files.IndexOf(item);
            const int index = self->GetIndex(item);
            // Newer moves forward; older waits for the next full sort.
            if (index >= files.Count() || index >= current)
                return;
            files.Move(current, index);
        },
        false);
}

} // namespace Kestrova::Views::Dashboard::v2
